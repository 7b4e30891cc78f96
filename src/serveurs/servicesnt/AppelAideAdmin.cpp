#include "serveurs/servicesnt/AppelAideAdmin.h"

#include "plateforme/ProcessusEnfant.h"

#include <QFileInfo>

#include <unistd.h>

namespace {

// pkcheck's statuses: 0 allowed, 2 allowed once the user authenticates.
constexpr int PkcheckAutorise = 0;
constexpr int PkcheckDefi = 2;

}  // namespace

bool AdministrateurMachine() {
  if (::geteuid() == 0) return true;
  TProcessusEnfant Verification;
  if (!Verification.Demarrer(u"pkcheck"_s,
                             {u"--action-id"_s, u"fr.norvik.aide-admin"_s, u"--process"_s, String::number(::getpid())}))
    return false;
  Verification.AttendreFin(10000);
  const int Code = Verification.CodeSortie();
  return Code == PkcheckAutorise || Code == PkcheckDefi;
}

TAppelAideAdmin::TAppelAideAdmin()
    : TAppelAideAdmin(QStringList{u"pkexec"_s, QStringLiteral(NORVIK_AIDE_ADMIN_CHEMIN)}) {}

TAppelAideAdmin::TAppelAideAdmin(QStringList ACommande) : FCommande(std::move(ACommande)) {}

bool TAppelAideAdmin::Disponible() const {
  if (FCommande.isEmpty()) return false;
  for (const String& Element : FCommande) {
    if (Element.startsWith(u'-')) break;
    const String Chemin = Element.contains(u'/') ? Element : QStandardPaths::findExecutable(Element);
    const QFileInfo Infos(Chemin);
    if (Chemin.isEmpty() || !Infos.isFile() || !Infos.isExecutable()) return false;
  }
  return true;
}

TReponseAideAdmin TAppelAideAdmin::Executer(const String& ADemande) const {
  TProcessusEnfant Aide;
  TProcessusEnfant::TOptions Options;
  Options.Entree = ADemande.toUtf8();
  if (FCommande.isEmpty() || !Aide.Demarrer(FCommande.first(), FCommande.mid(1), Options)) return {-1, Aide.Erreur()};
  Aide.AttendreFin(-1);
  const String Erreurs = QString::fromUtf8(Aide.LireErreurs()).trimmed();
  const String Sortie = QString::fromUtf8(Aide.LireSortie()).trimmed();
  return {Aide.CodeSortie(), Erreurs.isEmpty() ? Sortie : Erreurs};
}
