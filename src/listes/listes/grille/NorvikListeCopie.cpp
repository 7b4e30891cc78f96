#include "listes/listes/grille/NorvikListe.h"

#include "html/ZvDrawHTML.h"
#include "html/ZvHTMLUtils.h"
#include "plateforme/ALaSortie.h"
#include "vcl/systeme/Clipboard.h"

#include <QMap>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// How a field goes into a delimited line: quoted when it holds the delimiter, a quote, a blank or a control
// character, its quotes doubled.
struct TMesureChampCopie {
  qsizetype Longueur = 0;  // as written, quotes included
  bool Citer = false;
};

TMesureChampCopie MesurerChampDelimite(QStringView AChamp, QChar ADelimiteur) {
  qsizetype Guillemets = 0;
  bool Citer = false;
  for (const QChar C : AChamp) {
    if (C == QChar(u'"'))
      ++Guillemets;
    else if (C == ADelimiteur || C.unicode() <= u' ')
      Citer = true;
  }
  Citer = Citer || Guillemets > 0;
  return {AChamp.size() + (Citer ? Guillemets + 2 : 0), Citer};
}

QChar* EcrireChampDelimite(QChar* ACible, QStringView AChamp, bool ACiter) {
  if (!ACiter) return std::copy(AChamp.begin(), AChamp.end(), ACible);
  *ACible++ = u'"';
  for (const QChar C : AChamp) {
    if (C == QChar(u'"')) *ACible++ = u'"';
    *ACible++ = C;
  }
  *ACible++ = u'"';
  return ACible;
}

void AjouterChampDelimite(String& ALigne, const String& AChamp, QChar ADelimiteur) {
  const TMesureChampCopie Mesure = MesurerChampDelimite(AChamp, ADelimiteur);
  const qsizetype Position = ALigne.size();
  ALigne.resize(Position + Mesure.Longueur);
  EcrireChampDelimite(ALigne.data() + Position, AChamp, Mesure.Citer);
}

String ChampDelimite(const String& AChamp, QChar ADelimiteur) {
  String Resultat;
  AjouterChampDelimite(Resultat, AChamp, ADelimiteur);
  return Resultat;
}

// The fields of a line, then AFin. The fields are measured first, so that the text grows once per line and
// the line is written in place: a copy writes every cell of the list.
void AjouterTexteDelimite(String& ALigne, const QStringList& AChamps, QChar ADelimiteur, QStringView AFin = {}) {
  if (AChamps.size() == 1 && AChamps.first().isEmpty()) {
    ALigne += u"\"\""_s;
    ALigne += AFin;
    return;
  }
  QVarLengthArray<bool, 32> Citer(AChamps.size());
  qsizetype Longueur = std::max<qsizetype>(AChamps.size() - 1, 0) + AFin.size();
  for (qsizetype I = 0; I < AChamps.size(); ++I) {
    const TMesureChampCopie Mesure = MesurerChampDelimite(AChamps.at(I), ADelimiteur);
    Citer[I] = Mesure.Citer;
    Longueur += Mesure.Longueur;
  }
  const qsizetype Position = ALigne.size();
  ALigne.resize(Position + Longueur);
  QChar* Cible = ALigne.data() + Position;
  for (qsizetype I = 0; I < AChamps.size(); ++I) {
    if (I > 0) *Cible++ = ADelimiteur;
    Cible = EcrireChampDelimite(Cible, AChamps.at(I), Citer[I]);
  }
  std::copy(AFin.begin(), AFin.end(), Cible);
}

// The lines written into the text before it takes room for the rest at their mean length.
constexpr qsizetype LignesAvantReserveCopie = 64;

struct TLigneExportee {
  Integer Ligne = 0;   // the grid row
  qsizetype Rang = 0;  // its line in the result
  Cardinal Article = 0;
  TypeInfoCumul Cumul;
};

}  // namespace

String TNorvikListe::TexteDelimite(const QStringList& AChamps, QChar ADelimiteur) {
  qsizetype Longueur = AChamps.size();
  for (const String& Champ : AChamps)
    Longueur += Champ.size() + 2;
  String Resultat;
  Resultat.reserve(Longueur);
  AjouterTexteDelimite(Resultat, AChamps, ADelimiteur);
  return Resultat;
}

bool TNorvikListe::GetTexteExportInfosCell(TypeInfosCell& AInfosCell, String& ATexte) {
  ATexte.clear();
  if (!AInfosCell.Initialized()) return false;
  if (AInfosCell.FDrawCell == TypeDrawCell::dwHtml && !AInfosCell.CustomExportCSV.isEmpty())
    ATexte = AInfosCell.CustomExportCSV;
  else if (AInfosCell.FDrawCell == TypeDrawCell::dwHtml)
    // Copied and searched as it reads, not as it is written.
    ATexte = AInfosCell.FHtmlDoc ? AInfosCell.FHtmlDoc->ToPlainText(true, true)
                                 : HtmlVersTexteSimple(AInfosCell.ToString(TypeInfoCellExport::iceCsv));
  else
    ATexte = AInfosCell.ToString(TypeInfoCellExport::iceCsv);
  return true;
}

String TNorvikListe::GetTexteCelluleDessinee(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta, bool AAvecHints,
                                             QStringList* ANomsSansTexte) {
  const TListCoord Cellule = AMeta.FPositionCell;
  FCanvasExport->PrepareNextCellExportCSV(AMeta.FCellRect);
  DessinerCelluleListe(ADrawInfo, AMeta);
  String Texte = FCanvasExport->GetTexte();
  TAbstractInfoColonneBase* const Colonne = AMeta.FInfoCol;
  if (!Texte.isEmpty() || FCanvasExport->Graphic() == nullptr || Colonne == nullptr) return Texte;
  // A picture alone: its text is its hint.
  if (Cellule.Y < FFixedRows)
    Texte = Colonne->HintCelluleTitre();
  else if (AAvecHints)
    Texte = FProprietaire.SurHintImageExport(Cellule.X + 1, Cellule.Y - FFixedRows + 1, Colonne->Nom);
  if (Texte.isEmpty() && ANomsSansTexte && !ANomsSansTexte->contains(Colonne->Nom))
    ANomsSansTexte->append(Colonne->Nom);
  return Texte;
}

void TNorvikListe::PreparerMetaExport(TMetaInfosCell& AMeta, Integer ACol, Integer ARow) {
  // Invalider already gives the record new borders and drops a grouping that was set.
  AMeta.Invalider();
  AMeta.FInitialized = true;
  AMeta.AssignPosCellRect(ACol, ARow, Rect(0, 0, GetLargeurColonneBrute(ACol), GetHauteurLigne(ARow)));
  AMeta.FInfoCol = GetInfoColonneGrille(ACol);
  AMeta.FCadran = TypeCadran::cCentral;
  AMeta.FState = ARow < FFixedRows ? TListKivDrawState{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable}
                                   : TListKivDrawState{};
}

QStringList TNorvikListe::ExporterLignes(QChar ADelimiteur, bool AAvecHints, QStringList* ANomsSansTexte,
                                         Integer ANiveau, bool ASelection,
                                         QList<std::pair<Integer, QStringList>>* AChampsDonnees, String* ATexte) {
  QStringList Resultat;
  if (FColCount != FColonnesVisibles.size()) return Resultat;
  const Integer Titres = FFixedRows - (FKivOptions.Contient(TKivOption::AvecCreation) ? 1 : 0);
  const bool Cellules = FOptions.Contient(TListOption::goCellSelect);
  OuvrirCanvasExport(TModeExport::meCSV);
  const TALaSortie Fermer([this] { FermerCanvasExport(); });
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const bool AvecIndex = FInterfaceur && FInterfaceur->GetIndexComparaison() != nullptr;

  Integer ColDebut = 0;
  Integer ColFin = FColCount - 1;
  Integer LigneDebut = FFixedRows;
  Integer LigneFin = FRowCount - 1;
  // Cell mode: per row, the columns selected on it.
  QMap<Integer, QSet<Integer>> ColonnesParLigne;
  if (ASelection && Cellules && !FCellulesSelectionnees.isEmpty()) {
    ColDebut = LigneDebut = std::numeric_limits<Integer>::max();
    ColFin = LigneFin = -1;
    for (const TListCoord& Cellule : FCellulesSelectionnees) {
      ColonnesParLigne[Cellule.Y].insert(Cellule.X);
      ColDebut = std::min(ColDebut, Cellule.X);
      ColFin = std::max(ColFin, Cellule.X);
      LigneDebut = std::min(LigneDebut, Cellule.Y);
      LigneFin = std::max(LigneFin, Cellule.Y);
    }
  } else if (ASelection && !Cellules && FLignesSelectionnees.Nombre > 0) {
    LigneDebut = Integer(FLignesSelectionnees.GetElement(0)) + FFixedRows - 1;
    LigneFin = Integer(FLignesSelectionnees.GetElement(FLignesSelectionnees.Nombre - 1)) + FFixedRows - 1;
  } else {
    ASelection = false;
  }
  const bool ParCellules = ASelection && Cellules;
  const QList<TypeColonneFixeDroite> Droites = FProprietaire.ColonnesFixesDroite();
  // Only the fixed right columns read the exported rows again.
  const bool AvecDroites = !Cellules && !Droites.isEmpty();
  // Without them, the lines are written straight into the text, not kept one by one. Once the first lines
  // tell the length of a line, and again whenever the room runs short, the text takes room for all the rows
  // left at half again their mean length (later rows often write longer numbers), so that it is not moved into
  // fresh memory as it grows. Room never written costs no memory; when rows left out leave much of it, it is
  // given back at the end.
  const bool Joindre = ATexte != nullptr && !AvecDroites;
  const qsizetype DebutTexte = Joindre ? ATexte->size() : 0;
  qsizetype LignesJointes = 0;
  Integer LigneCourante = LigneDebut;
  auto AjouterLigne = [&](const QStringList& AChamps) {
    if (!Joindre) {
      Resultat.append(TexteDelimite(AChamps, ADelimiteur));
      return;
    }
    AjouterTexteDelimite(*ATexte, AChamps, ADelimiteur, u"\r\n");
    if (++LignesJointes < LignesAvantReserveCopie) return;
    const qsizetype Longueur = (ATexte->size() - DebutTexte) / LignesJointes + 1;
    if (ATexte->capacity() - ATexte->size() >= 4 * Longueur) return;
    const qsizetype Restantes = std::max<qsizetype>(LigneFin - LigneCourante, 0) + 8;
    ATexte->reserve(ATexte->size() + (Longueur + Longueur / 2) * Restantes);
  };

  TMetaInfosCell& Meta = FMetaInfosCell;
  if (!ASelection) {
    // A title spanning several title rows is written once.
    QMap<Integer, String> TitresVus;
    for (Integer Row = 0; Row < Titres; ++Row) {
      QStringList Champs;
      Integer GroupeCourant = -1;
      for (Integer Col = 0; Col < FColCount; ++Col) {
        TGroupeColonne Groupe;
        TAbstractInfoColonneBase* const Colonne = FColonnesVisibles[Col];
        if (ChercherGroupeColonne(Colonne->Nom, Row, Groupe)) {
          if (Groupe.ID == GroupeCourant) {
            Champs.append(String());
            continue;
          }
          GroupeCourant = Groupe.ID;
          if (!Groupe.Titre.isEmpty()) {
            Champs.append(Groupe.Titre);
            continue;
          }
        } else {
          GroupeCourant = -1;
        }
        PreparerMetaExport(Meta, Col, Row);
        const String Texte = GetTexteCelluleDessinee(DrawInfo, Meta, AAvecHints, ANomsSansTexte);
        Champs.append(TitresVus.value(Col) == Texte ? String() : Texte);
        TitresVus[Col] = Texte;
      }
      AjouterLigne(Champs);
    }
  }

  QList<TLigneExportee> Exportees;
  if (!Joindre) Resultat.reserve(Resultat.size() + LigneFin - LigneDebut + 1);
  bool Donnees = false;
  const TALaSortie Restaurer([this, &Donnees] {
    FProprietaire.MasquerSablier();
    if (Donnees) FProprietaire.SurRestaurerPointeurs();
  });
  FProprietaire.SurSauverPointeurs();
  FProprietaire.SurAccederAuPremier({0, LigneDebut});
  Donnees = true;
  TLigneMetaInfosCells Ligne;
  // One list of fields for every row: cleared, it keeps its room.
  QStringList ChampsLigne;
  ChampsLigne.reserve(ColFin - ColDebut + 1);
  for (Integer Row = LigneDebut; Row <= LigneFin; ++Row) {
    LigneCourante = Row;
    FProprietaire.AfficherSablier(LigneDebut, LigneFin, Row);
    if (!AvecIndex && Row > LigneDebut) FProprietaire.SurAvancer({0, Row});
    if (GetHauteurLigne(Row) == 0) continue;
    if (ASelection &&
        (ParCellules ? !ColonnesParLigne.contains(Row) : !EstLigneSelectionnee(Cardinal(Row - FFixedRows + 1))))
      continue;
    if (ANiveau >= 0 && !FNiveauxExport.isEmpty()) {
      if (Row >= FNiveauxExport.size()) break;
      if (FNiveauxExport.at(Row) != ANiveau) continue;
    }
    Ligne.ViderInfosCumul();
    Ligne.NumeroArticle = 0;
    if (AvecIndex && GetNumeroArticleLigne(Row, Ligne.NumeroArticle, false))
      FInterfaceur->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
    const QSet<Integer> Choisies = ColonnesParLigne.value(Row);
    ChampsLigne.clear();
    for (Integer Col = ColDebut; Col <= ColFin;) {
      String Indexation;
      const TypeIndexation Genre = FProprietaire.SurIndexationLigne(Col, Row - FFixedRows, Indexation);
      if (!Indexation.isEmpty()) ChampsLigne.append(Indexation);
      if (Genre == TypeIndexation::idxRemplacerLigne) break;
      if (Genre == TypeIndexation::idxRemplacerCellule) {
        ++Col;
        continue;
      }
      PreparerMetaExport(Meta, Col, Row);
      RemplirCellule(Meta, Ligne);
      const bool Choisie = !ParCellules || Choisies.contains(Col);
      const TypeInfoCumul& Cumul = Meta.FInfosCumul;
      const bool LigneCumul =
          Meta.FNumeroArticle != 0 && Cumul.Initialized && Cumul.FLevel != Cumul.FLevelMax &&
          (Cumul.DessinCumul == TypeDessinCumul::dcLigne || Cumul.DessinCumul == TypeDessinCumul::dcTitre);
      String Texte;
      if (LigneCumul && (GetTexteExportInfosCell(Meta.FInfosCell, Texte) || !Cumul.Texte.isEmpty())) {
        // A grouping row drawn across the list is its one text; in a list with checks, its check comes first.
        if (FAvecColonneCoche && Col == 0 && Meta.FInfosCell.FDrawCell == TypeDrawCell::dwCoche) {
          ChampsLigne.append(Texte);
          Col += std::max(Meta.FInfosCell.ColSpan, Integer(1));
          continue;
        }
        ChampsLigne.append(Texte.isEmpty() ? Cumul.Texte : Texte);
        break;
      }
      if (!LigneCumul && Meta.FResultatGetInfosCell) {
        const Integer Span = std::max(Meta.FInfosCell.ColSpan, Integer(1));
        GetTexteExportInfosCell(Meta.FInfosCell, Texte);
        ChampsLigne.append(Choisie ? Texte : String());
        for (Integer I = 1; I < Span && ChampsLigne.size() < FColCount; ++I)
          ChampsLigne.append(String());
        Col += Span;
        continue;
      }
      ChampsLigne.append(Choisie ? GetTexteCelluleDessinee(DrawInfo, Meta, AAvecHints, ANomsSansTexte) : String());
      ++Col;
    }
    if (AvecDroites) Exportees.append({Row, Resultat.size(), Ligne.NumeroArticle, Ligne.InfosCumul});
    AjouterLigne(ChampsLigne);
    if (AChampsDonnees) AChampsDonnees->append({Row, ChampsLigne});
  }

  const QList<Integer> HauteursBas = FProprietaire.HauteursLignesFixesBas();
  if (!ASelection) {
    const Integer Premiere = FProprietaire.PremiereColonneLignesFixesBas();
    for (qsizetype Rang = 0; Rang < HauteursBas.size(); ++Rang) {
      QStringList Champs;
      for (Integer I = 1; I < Premiere; ++I)
        Champs.append(String());
      for (Integer Col = Premiere; Col < FColCount;) {
        TAbstractInfoColonneBase* const Colonne = FColonnesVisibles[Col];
        TListKivDrawState Etat;
        TypeInfosCell Cellule;
        String Texte;
        if (Col == Premiere && Premiere >= 1) {
          Colonne->GetFixedBottomTitleInfosCell(Integer(Rang), Etat, Cellule);
          GetTexteExportInfosCell(Cellule, Texte);
          Champs.append(Texte);
          Cellule.ReinitialiserCellule();
        }
        Integer Span = 1;
        if (Colonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFixedBottomRow, Integer(Rang), Etat, Cellule)) {
          GetTexteExportInfosCell(Cellule, Texte);
          Span = std::max(Cellule.ColSpan, Integer(1));
        } else {
          FCanvasExport->PrepareNextCellExportCSV(Rect(0, 0, GetLargeurColonneBrute(Col), HauteursBas[Rang]));
          Colonne->DessinerFixedBottomRow(Col, Integer(Rang),
                                          Rect(0, 0, GetLargeurColonneBrute(Col), HauteursBas[Rang]), Etat);
          Texte = FCanvasExport->GetTexte();
        }
        Champs.append(Texte);
        for (Integer I = 1; I < Span; ++I)
          Champs.append(String());
        Col += Span;
      }
      AjouterLigne(Champs);
    }
  }

  if (AvecDroites) {
    // Each right column joins its line after a TAB, quoted by the line's rule so that a reader keeps the row.
    if (!ASelection) {
      for (Integer Row = 0; Row < Titres && Row < Resultat.size(); ++Row) {
        QStringList Champs;
        for (const TypeColonneFixeDroite& Droite : Droites) {
          if (Droite.Colonne == nullptr) continue;
          String Titre = !Droite.Colonne->TitreLong.isEmpty() ? Droite.Colonne->TitreLong : Droite.Colonne->TitreCourt;
          if (Titre.isEmpty()) {
            TListKivDrawState Etat;
            TypeInfosCell Cellule;
            if (Droite.Colonne->GetTitleInfosCellAtypique(Row, Etat, Cellule)) GetTexteExportInfosCell(Cellule, Titre);
          }
          Champs.append(Titre);
        }
        if (!Champs.isEmpty()) Resultat[Row] += u'\t' + TexteDelimite(Champs, ADelimiteur);
      }
    }
    for (const TLigneExportee& Exportee : Exportees) {
      for (const TypeColonneFixeDroite& Droite : Droites) {
        if (Droite.Colonne == nullptr) continue;
        String Texte;
        TypeInfosCell Cellule;
        TypeInfoCumul Cumul = Exportee.Cumul;
        if (Exportee.Article != 0 && Cumul.Initialized && Cumul.FLevel != Cumul.FLevelMax &&
            Droite.Colonne->CompleterInfosCumul(Exportee.Article, Cumul, Cellule)) {
          if (!GetTexteExportInfosCell(Cellule, Texte)) Texte = Cumul.Texte;
        } else {
          TListKivDrawState Etat;
          if (Droite.Colonne->GetFixedInfosCell(Exportee.Article, TypeFixedCellKind::fckFixedRightCol, Exportee.Ligne,
                                                Etat, Cellule))
            GetTexteExportInfosCell(Cellule, Texte);
        }
        Resultat[Exportee.Rang] += u'\t' + ChampDelimite(Texte, ADelimiteur);
      }
    }
    if (!ASelection) {
      Integer Pieds = 0;
      for (const TypeColonneFixeDroite& Droite : Droites)
        Pieds = std::max(Pieds, Droite.NombreCellulesPied);
      Pieds = std::min(Pieds, Integer(HauteursBas.size()));
      const qsizetype PremierPied = Resultat.size() - HauteursBas.size();
      for (Integer Rang = 0; Rang < Pieds; ++Rang) {
        for (const TypeColonneFixeDroite& Droite : Droites) {
          String Texte;
          if (Droite.Colonne != nullptr && Rang < Droite.NombreCellulesPied) {
            TListKivDrawState Etat;
            TypeInfosCell Cellule;
            if (Droite.Colonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFooter, FRowCount + Rang, Etat, Cellule))
              GetTexteExportInfosCell(Cellule, Texte);
          }
          Resultat[PremierPied + Rang] += u'\t' + ChampDelimite(Texte, ADelimiteur);
        }
      }
    }
  }
  if (Joindre && ATexte->capacity() - ATexte->size() > ATexte->size() / 4) ATexte->squeeze();
  if (ATexte == nullptr || Joindre) return Resultat;
  qsizetype Longueur = 0;
  for (const String& LigneFinie : Resultat)
    Longueur += LigneFinie.size() + 2;
  ATexte->reserve(Longueur);
  for (const String& LigneFinie : Resultat)
    ATexte->append(LigneFinie).append(u"\r\n"_s);
  return QStringList();
}

void TNorvikListe::CopierLignes(Integer ANiveau, bool ASelection) {
  const bool AvecSelection = ASelection &&
                             (FOptions.Contient(TListOption::goCellSelect) ? !FCellulesSelectionnees.isEmpty()
                                                                           : FLignesSelectionnees.Nombre > 0);
  if (FRowCount <= FFixedRows) return;
  FNiveauxExport.clear();
  if (ANiveau >= 0 && FColCount > 0)
    ParcourirCellulesColonne(0, TypeInfoCellExport::iceStat,
                             [this](TypeInfosCell& ACellule) { FNiveauxExport.append(ACellule.Level); });
  const TALaSortie Oublier([this] { FNiveauxExport.clear(); });
  String Texte;
  ExporterLignes(u'\t', true, nullptr, ANiveau, ASelection, nullptr, &Texte);
  if (Texte.isEmpty()) return;
  Clipboard().SetAsText(Texte);
  const TChaineRessource& Message = AvecSelection   ? NorvikListe_RS_SelectionCopiee
                                    : ANiveau != -1 ? NorvikListe_RS_LignesCopiees
                                                    : NorvikListe_RS_ListeCopiee;
  FProprietaire.AfficherMessageCopie(Message.Chaine());
}

QList<std::pair<Integer, String>> TNorvikListe::GetTextesLignes() {
  QList<std::pair<Integer, QStringList>> Champs;
  ExporterLignes(u' ', false, nullptr, -1, false, &Champs);
  QList<std::pair<Integer, String>> Resultat;
  Resultat.reserve(Champs.size());
  for (auto& [Ligne, Textes] : Champs) {
    Textes.removeAll(String());
    Resultat.append({Ligne, Textes.join(u' ')});
  }
  return Resultat;
}
