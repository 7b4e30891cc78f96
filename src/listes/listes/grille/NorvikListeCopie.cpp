// The copy is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

String TNorvikListe::TexteDelimite(const QStringList& AChamps, QChar ADelimiteur) {
  return TExportGrille::TexteDelimite(AChamps, ADelimiteur);
}

bool TNorvikListe::GetTexteExportInfosCell(TypeInfosCell& AInfosCell, String& ATexte) {
  return TExportGrille::GetTexteExportInfosCell(AInfosCell, ATexte);
}

QStringList TNorvikListe::ExporterLignes(QChar ADelimiteur, bool AAvecHints, QStringList* ANomsSansTexte,
                                         Integer ANiveau, bool ASelection,
                                         QList<std::pair<Integer, QStringList>>* AChampsDonnees, String* ATexte) {
  return FExport.ExporterLignes(ADelimiteur, AAvecHints, ANomsSansTexte, ANiveau, ASelection, AChampsDonnees, ATexte);
}

void TNorvikListe::CopierLignes(Integer ANiveau, bool ASelection) { FExport.CopierLignes(ANiveau, ASelection); }

QList<std::pair<Integer, String>> TNorvikListe::GetTextesLignes() { return FExport.GetTextesLignes(); }
