// Every test process runs with a runtime folder of its own (XDG_RUNTIME_DIR), which the peers it starts
// inherit: the named pipes, instance locks and message sockets of one test run twice at once (two trees, two
// ctest runs) then never meet. A test program started again by a test keeps its parent's folder. Removed at exit.

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

constexpr char VariableDossierEssai[] = "NORVIK_ESSAI_DOSSIER_EXECUTION";

class TDossierExecutionEssai {
public:
  TDossierExecutionEssai() {
    if (!qEnvironmentVariableIsEmpty(VariableDossierEssai) &&
        qgetenv(VariableDossierEssai) == qgetenv("XDG_RUNTIME_DIR"))
      return;
    QByteArray Modele = QFile::encodeName(QDir::tempPath()) + "/norvik-essai-XXXXXX";
    if (mkdtemp(Modele.data()) == nullptr) return;
    FChemin = Modele;
    qputenv("XDG_RUNTIME_DIR", FChemin);
    qputenv(VariableDossierEssai, FChemin);
  }
  ~TDossierExecutionEssai() {
    if (!FChemin.isEmpty()) QDir(QFile::decodeName(FChemin)).removeRecursively();
  }
  TDossierExecutionEssai(const TDossierExecutionEssai&) = delete;
  TDossierExecutionEssai& operator=(const TDossierExecutionEssai&) = delete;

private:
  QByteArray FChemin;
};

const TDossierExecutionEssai GDossierExecutionEssai;

}  // namespace
