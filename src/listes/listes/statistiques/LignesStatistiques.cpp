/*
 * Turns calculated results into the rows and cells of the statistics list. Construire runs the
 * callback for each level and column key, and AjouterBloc stores the results of a level once and
 * adds a header and five function rows that refer to them by index. When the list draws, a column
 * finds its row in the table, follows that index to the block, and looks up its own key there.
 * Rows and results must therefore be emptied together.
 */
#include "listes/listes/statistiques/LignesStatistiques.h"

#include <algorithm>

TXiLignesAffichage::TXiLignesAffichage() {
  // These strings name members of TLigneAffichage, so renaming one of those members means changing
  // it here too.
  DeclarerChampsTechniques(u"FNumeroPere"_s, String(), String(), u"FEstDeploye"_s, u"FChampTri"_s, u"FVisible"_s);
}

void TXiLignesAffichage::Construire(QList<Integer> ALevels, const std::vector<String>& ANiveaux,
                                    const std::vector<TCleColonneStat>& AColonnes, const TCalculFonctions& ACalculer) {
  Vider();
  std::sort(ALevels.begin(), ALevels.end());
  // The cells outside any level come last.
  if (ALevels.removeAll(0) > 0) ALevels.append(0);
  for (qsizetype J = 0; J < ALevels.size(); ++J) {
    TResultatsBloc Resultats;
    for (const TCleColonneStat& Cle : AColonnes) {
      // A key given twice is calculated once.
      if (Resultats.contains(Cle)) continue;
      TFuncResult Resultat;
      if (ACalculer(Cle.first, Cle.second, ALevels[J], Resultat)) Resultats.emplace(Cle, Resultat);
    }
    // The rank still counts a level that is left out: if the second of three gives nothing, the
    // blocks have ranks 1 and 3 and keep the right names.
    if (Resultats.empty()) continue;
    // Named by its rank, not its level: nine names for up to ten blocks.
    const String Titre = std::size_t(J) < ANiveaux.size() ? ANiveaux[std::size_t(J)] : String();
    AjouterBloc(Integer(J) + 1, Titre, std::move(Resultats));
  }
  // Called once after the last block, and also when no block was added.
  ValiderModifications();
}

void TXiLignesAffichage::AjouterBloc(Integer ARang, const String& ATitre, TResultatsBloc AResultats) {
  FBlocs.push_back(std::move(AResultats));
  TLigneAffichage Ligne;
  Ligne.FCumul = true;
  Ligne.FRangAffiche = ARang;
  Ligne.FLevelString = ATitre;
  // The results were pushed above, so the last index is this block's.
  Ligne.FBloc = Integer(FBlocs.size()) - 1;
  // The header goes first because its number becomes the parent of the five rows. They reuse the
  // same structure and so share its rank, title and block index.
  const Cardinal Entete = Ajouter(Ligne);
  Ligne.FCumul = false;
  Ligne.FNumeroPere = Entete;
  for (Integer Fonction = Integer(TFuncType::ftMin); Fonction <= Integer(TFuncType::ftCnt); ++Fonction) {
    Ligne.FFuncType = Fonction;
    Ajouter(Ligne);
  }
}

const TResultatsBloc* TXiLignesAffichage::ResultatsBloc(const TLigneAffichage& ALigne) const {
  // The default index -1 gives nil here. A pointer returned stays valid until the next AjouterBloc
  // or Vider, since the vector may move or destroy its blocks.
  if (ALigne.FBloc < 0 || std::size_t(ALigne.FBloc) >= FBlocs.size()) return nullptr;
  return &FBlocs[std::size_t(ALigne.FBloc)];
}

void TXiLignesAffichage::Vider() {
  TXiTableAffListe::Vider();
  // A row left with an old index could otherwise read the results of a later block.
  FBlocs.clear();
}

bool TXiLignesAffichage::GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) {
  const TLigneAffichage* const Ligne = Article(ANumero, TypeArticleAbsent::abNil);
  // Function rows answer false, so that just the headers are described as cumulative rows.
  if (Ligne == nullptr || !Ligne->FCumul) return false;
  AInfosCumul.CreateLigneSeule(Ligne->FEstDeploye, TypeDessinCumul::dcLigne);
  AInfosCumul.Texte = Ligne->FLevelString;
  return true;
}

Integer TXiLignesAffichage::ComparerLignes(const TLigneAffichage& A, const TLigneAffichage& B) {
  // Rank decides first and keeps each block together. Within a block the header counts as -1 and
  // so precedes function numbers from 0 up.
  if (A.FRangAffiche != B.FRangAffiche) return A.FRangAffiche < B.FRangAffiche ? -1 : 1;
  // The header before its rows.
  const auto Ordre = [](const TLigneAffichage& ALigne) { return ALigne.FCumul ? -1 : ALigne.FFuncType; };
  return Ordre(A) < Ordre(B) ? -1 : (Ordre(A) > Ordre(B) ? 1 : 0);
}

TInfoColStat::TInfoColStat(TypeDrawCell AType, TXiLignesAffichage& ALignes, Integer AIndexOrigine,
                           const Integer& ANombreColonnesListe)
    : FType(AType), FIndexColOrigine(AIndexOrigine), FLignes(ALignes), FNombreColonnesListe(ANombreColonnesListe) {
  const String Titre = TitreGenre(AType);
  // The count is read once here for the name, whereas the member keeps the reference and reads the
  // current value when a header is drawn.
  CreateTitre(String::number(ANombreColonnesListe), Titre, Titre, 150, String(), false, nullptr);
  NombreMinChar = 12;
  NombreMaxChar = 20;
}

String TInfoColStat::TitreGenre(TypeDrawCell AType) {
  switch (AType) {
  case TypeDrawCell::dwDefault: return String(LignesStatistiques_RS_Fonctions);
  case TypeDrawCell::dwNombre: return String(LignesStatistiques_RS_Nombre);
  case TypeDrawCell::dwDate: return String(LignesStatistiques_RS_Date);
  case TypeDrawCell::dwTime: return String(LignesStatistiques_RS_Heures);
  case TypeDrawCell::dwDuree: return String(LignesStatistiques_RS_VolumeHoraire);
  case TypeDrawCell::dwValTexte: return String(LignesStatistiques_RS_Valeur);
  // Other kinds have no title, and a column group made for one of them is untitled too.
  default: return String();
  }
}

bool TInfoColStat::GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) {
  static constexpr std::array<const TChaineRessource*, 5> NomsFonctions = {
      &LignesStatistiques_RS_Min, &LignesStatistiques_RS_Max, &LignesStatistiques_RS_Somme,
      &LignesStatistiques_RS_Moyenne, &LignesStatistiques_RS_Occurence};
  const TLigneAffichage* const Ligne = FLignes.Article(ANumero, TypeArticleAbsent::abNil);
  if (Ligne == nullptr) return false;
  // Keeps the index within the five names, and the same index then serves for the results.
  const std::size_t Fonction = std::size_t(std::clamp(Ligne->FFuncType, 0, 4));
  if (FType == TypeDrawCell::dwDefault) {
    AInfosCell.CreateStd(Ligne->FCumul ? String() : String(*NomsFonctions[Fonction]), TAlignment::taLeftJustify,
                         String());
    return true;
  }
  // The first result column shows the rank across the list's width; the function column has
  // already returned an empty text for this row.
  if (Ligne->FCumul) {
    AInfosCell.CreateStd(String::number(Ligne->FRangAffiche), TAlignment::taLeftJustify, String());
    AInfosCell.ColSpan = FNombreColonnesListe;
    return true;
  }
  // A column without results in this block shows empty cells.
  TFuncResult Resultat;
  if (const TResultatsBloc* const Resultats = FLignes.ResultatsBloc(*Ligne)) {
    const auto Trouve = Resultats->find({FType, FIndexColOrigine});
    if (Trouve != Resultats->end()) Resultat = Trouve->second;
  }
  // A grouped column shows its value as right-aligned text with the look of an average, while a
  // single source column takes over the result cell with its own description.
  if (FIndexColOrigine == -1) {
    AInfosCell.CreateStd(Resultat[Fonction].ToString(TypeInfoCellExport::iceStat), TAlignment::taRightJustify,
                         String());
    AInfosCell.AppliquerLookTotal(TypeTotalStyle::tsAverage);
  } else {
    AInfosCell = Resultat[Fonction];
  }
  return true;
}
