/*
 * Holds the file types of a dialog and builds its filter string from them. ConstruireChaineFiltre
 * walks the definitions once in display order, putting the optional entry for all extensions first
 * and each group's entry ahead of its first member. EntreeFiltre gives every entry the same form,
 * and a final join separates them with "|".
 */
#include "noyau/fichiers/IGUISystemeFichiers.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QSet>
#include <QStringList>

namespace {

QString EntreeFiltre(const QString& ATitre, const QString& AMotifs) {
  // "PDF" with "*.pdf" gives "PDF (*.pdf)|*.pdf": the patterns appear once for the reader and once
  // for the dialog.
  return ATitre + u" ("_s + AMotifs + u")|"_s + AMotifs;
}

}  // namespace

TypeDefinitionFiltre::TypeDefinitionFiltre(const String& ATitre, const String& AExtension,
                                           const String& ATitreRegroupement)
    : Titre(ATitre), Extension(AExtension), TitreRegroupement(ATitreRegroupement) {}

void TypeDefinitionFiltre::Init(const String& ATitre, const String& AExtension, const String& ATitreRegroupement) {
  *this = TypeDefinitionFiltre(ATitre, AExtension, ATitreRegroupement);
}

TypeDefinitionsFiltre::TypeDefinitionsFiltre(const QList<TypeDefinitionFiltre>& ADefinitions, bool AAvecFiltreTous)
    : FDefinitions(ADefinitions), FAvecFiltreTous(AAvecFiltreTous) {}

Integer TypeDefinitionsFiltre::NombreFiltres() const { return Integer(FDefinitions.size()); }

TypeDefinitionFiltre TypeDefinitionsFiltre::Get(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= FDefinitions.size()) throw ERangeError(SRangeError);
  return FDefinitions[AIndex];
}

String TypeDefinitionsFiltre::ConstruireChaineFiltre() const {
  QStringList Entrees;
  // With a single definition this entry would only repeat that definition's own patterns.
  if (FAvecFiltreTous && FDefinitions.size() >= 2) {
    QStringList Motifs;
    for (const TypeDefinitionFiltre& D : FDefinitions)
      Motifs += u'*' + D.Extension;
    Entrees += EntreeFiltre(RS_FiltreTous, Motifs.join(u';'));
  }
  QSet<QString> GroupesVus;
  for (qsizetype I = 0; I < FDefinitions.size(); ++I) {
    const TypeDefinitionFiltre& D = FDefinitions[I];
    if (!D.TitreRegroupement.isEmpty() && !GroupesVus.contains(D.TitreRegroupement)) {
      GroupesVus.insert(D.TitreRegroupement);
      QStringList Motifs;
      for (qsizetype J = I; J < FDefinitions.size(); ++J)
        if (FDefinitions[J].TitreRegroupement == D.TitreRegroupement) Motifs += u'*' + FDefinitions[J].Extension;
      Entrees += EntreeFiltre(D.TitreRegroupement, Motifs.join(u';'));
    }
    Entrees += EntreeFiltre(D.Titre, u'*' + D.Extension);
  }
  // Types A (.a, group G), B (.b, no group) and C (.c, group G) give entries in the order G with
  // "*.a;*.c", A, B, C, after the one for "*.a;*.b;*.c" when it is asked for.
  return Entrees.join(u'|');
}
