/*
 * Builds a small list grid with known contents and keeps a log of the calls it makes to its owner.
 * The fixture fills a table, creates the columns and attaches both to the grid; cell contents then
 * come from Decrire, which reads the fixture's maps and sets at each call, so a test can change
 * them at any time. Tests set the owner's fields to choose its answers, act through the helpers,
 * then compare the events, the counters and the selected rows. Time comes from a static value that
 * tests move by hand.
 */
#pragma once
// A grid of eight data rows and three columns (the first fixed) over an owner that records the user's input,
// for the tests of the selection, the keys, the mouse and the hints.

#include "html/ZvHtmlInLine.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"

#include "noyau/dates/HorlogeApplication.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

// Records what the grid reports of the user's input.
class TProprietaireSaisie final : public TProprietaireEssai {
public:
  void SelectionChangee() override { ++Changements; }
  void SurRequeteSelectionBloc() override { ++Blocs; }
  // Only the row counts: a refused row is refused in every column.
  bool SurRequeteSelection(const TListCoord& ACell) override { return !LignesRefusees.contains(ACell.Y); }
  Integer ColonneTriParseur() override { return ColonneTri; }
  void SurClicTitre(const String& ANom, const TPoint&) override { Evenements.append(u"tri "_s + ANom); }
  bool SurHintCellule(const TListCoord& ACell, String& AHint) override {
    AHint = AvecHint ? u"cellule %1,%2"_s.arg(ACell.X).arg(ACell.Y) : String();
    return AvecHint;
  }
  void SurContextPopup(const TPoint&, bool& ATraite) override {
    Evenements.append(u"menu"_s);
    ATraite = true;
  }
  void SurAppuiSouris(TMouseButton, TShiftState, Integer, Integer) override {
    Evenements.append(u"appui"_s);
    // Thrown after the event is logged, so the log shows that the press reached the owner even
    // when the handler fails.
    if (LeverAppui) throw EInvalidOperation(u"échec"_s);
  }
  void SurRelachementSouris(TMouseButton, TShiftState, Integer, Integer) override {
    Evenements.append(u"relachement"_s);
  }
  void SurClic() override { Evenements.append(u"clic"_s); }
  void SurColonneDeplacee(Integer ADe, Integer AA) override { Evenements.append(u"colonne %1 %2"_s.arg(ADe).arg(AA)); }

  void SurSelectCustomRect(const TListCoord&, TypeCellSelectKind, TypeSelectRectDrawing AEtape, TRect& ARect) override {
    // Other drawing steps are neither counted nor altered, so Surbrillances counts overlay calls
    // alone.
    if (AEtape != TypeSelectRectDrawing::srdCellOverlay) return;
    ++Surbrillances;
    if (SansSurbrillance) ARect = TRect();
  }
  bool SurAutoriserTri(Integer, Integer, const String& ANom) override { return !TrisRefuses.contains(ANom); }
  void SurSortieSouris() override { Evenements.append(u"sortie"_s); }

  void AfficherMessageCopie(const String& AMessage) override { Messages.append(AMessage); }
  void SurSuppression() override { Evenements.append(u"suppression"_s); }
  void SurDragInfos(TDragControlNorvik* ADrag, TDragState, const TListCoord&, const TListCoord&) override {
    // Leaves the drag object untouched, so whatever acceptance it already had stands.
    if (!AccepterDepot) return;
    ADrag->SetLookDragAction(TDragAction::dlaChangerPosition);
    ADrag->SetAcceptDrag(true);
  }
  void SurDropInfos(TDragControlNorvik*, TDropTargetInfo ACible, const TListCoord& AOrigine,
                    const TListCoord& ADestination) override {
    // Only the rows are logged, not the columns: an exchange from row 2 to row 5 gives "dépôt 2
    // 5". Any target other than the two named here is logged as received.
    const String Genre = ACible == TDropTargetInfo::dtiExchangePos ? u"dépôt"_s
                         : ACible == TDropTargetInfo::dtiOuterDrop ? u"dépôt ailleurs"_s
                                                                   : u"reçu"_s;
    Evenements.append(u"%1 %2 %3"_s.arg(Genre).arg(AOrigine.Y).arg(ADestination.Y));
  }

  bool SurContinuerEdition(const TListCoord&, TypeToucheDeValidation, TListCoord& APas) override {
    // On false APas is left as the caller passed it.
    if (PasEdition.X == 0 && PasEdition.Y == 0) return false;
    APas = PasEdition;
    return true;
  }
  void SurTerminerEdition() override { Evenements.append(u"fin édition"_s); }
  bool SurTerminerCreation() override {
    Evenements.append(u"fin création"_s);
    // Counts down before comparing: the default 1 ends creation at the first call, while 3 answers
    // true, true, then false. A test that wants several passes has to set the field again each
    // time.
    return --PassesCreation > 0;
  }
  void SurDrawControlClick(TDrawControl*, Cardinal ANumero, TAbstractInfoColonneBase*, TypeDrawCtrlKind) override {
    Evenements.append(u"contrôle %1"_s.arg(ANumero));
  }
  bool SurHintBoutonCumul(Cardinal ANumero, TypeBoutonCumul, String& AHint) override {
    AHint = u"bouton %1"_s.arg(ANumero);
    return true;
  }
  void SurLigneDeplacee(Integer ADe, Integer AA) override { Evenements.append(u"ligne %1 %2"_s.arg(ADe).arg(AA)); }
  void SurNoeudsHtmlSouris(bool ARelachement, const TListCoord& ACell, const std::vector<THtmlBlock*>& ABlocs,
                           const std::vector<THtmlInLine*>& AEnLigne) override {
    QStringList Noms;
    for (const THtmlInLine* EnLigne : AEnLigne)
      Noms.append(EnLigne->TypeToString());
    // In-line nodes are logged by type name, joined with "+", but blocks only by their number, as
    // in "html survol 1,3 A+B blocs 2".
    Evenements.append(u"html %1 %2,%3 %4 blocs %5"_s.arg(ARelachement ? u"relâché"_s : u"survol"_s)
                          .arg(ACell.X)
                          .arg(ACell.Y)
                          .arg(Noms.join(u'+'))
                          .arg(ABlocs.size()));
  }
  bool SurAvantNavigation(const TListCoord& ACell, THtmlContent*) override {
    Evenements.append(u"navigation %1,%2"_s.arg(ACell.X).arg(ACell.Y));
    return !RefuserNavigation;
  }

  bool SurParseur(const String&, Integer& ALigne) override {
    // Three kinds of answer: -2 returns false and leaves ALigne alone, -1 returns true but gives
    // no row, and 4 returns true with row 4.
    if (LigneParseur < -1) return false;
    ALigne = LigneParseur;
    return true;
  }

  // The creation passes that the owner asks for.
  Integer PassesCreation = 1;
  // The external search's answer; below -1, no handler.
  Integer LigneParseur = -2;
  // A step other than (0, 0) replaces the grid's after each entry.
  TListCoord PasEdition{0, 0};
  // SetUp sets this back to zero once the grid is built, so it counts only changes made after
  // that.
  Integer Changements = 0;
  Integer Blocs = 0;
  QSet<Integer> LignesRefusees;
  Integer ColonneTri = -1;
  bool AvecHint = true;
  bool LeverAppui = false;
  bool AccepterDepot = false;
  bool RefuserNavigation = false;
  Integer Surbrillances = 0;
  bool SansSurbrillance = false;
  QSet<String> TrisRefuses;
  QStringList Evenements;
  QStringList Messages;
};

// The grid with its protected handlers open to the tests.
class TGrilleSaisie final : public TNorvikListe {
  NORVIK_CLASSE(TGrilleSaisie, TNorvikListe);

public:
  using TNorvikListe::HintShow;
  using TNorvikListe::MessageRecu;
  using TNorvikListe::TimerTick;
  using TNorvikListe::TNorvikListe;
  using TNorvikListe::WantSpecialKey;

protected:
  // Being protected, it rules out a local grid or a plain delete from a test: the grid is made
  // with new and released through Free.
  ~TGrilleSaisie() override = default;
};

// ABase: the test's own base, for fixtures that need a scratch folder too.
template <class ABase = ::testing::Test>
class TEssaiSaisieGrilleDe : public ABase {
protected:
  // ABase::SetUp is not called here: a fixture whose base has its own must call it first, and the
  // base's TearDown last.
  void SetUp() override {
    ApplicationWidgets();
    THorlogeApplication::Definir(&Horloge);
    // The value is static and outlives each test, so it is set again here; otherwise the time one
    // test added would carry over to the next.
    Maintenant = 1000000;
    FGrille = new TGrilleSaisie(nullptr, FProprietaire);
    FGrille->SetBounds(0, 0, 400, 300);
    for (Integer Col = 0; Col < 3; ++Col) {
      auto* const Colonne = new TColonnePeinte(60, TColonnePeinte::TGenre::gTexte);
      Colonne->Nom = u"c%1"_s.arg(Col);
      // All three columns share Decrire, so a row shows the same text in each. The lambda holds
      // the fixture's address, so the fixture must outlive its use.
      Colonne->Cellule = [this](Cardinal ANumero, TypeInfosCell& AInfosCell) { return Decrire(ANumero, AInfosCell); };
      FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
    }
    for (Cardinal Ref = 1; Ref <= 8; ++Ref)
      FTable->Ajouter(LigneGrille{Ref});
    // Comes before the row count is read below, which is taken from the table's sorted rows.
    FTable->ValiderModifications();
    FGrille->SetFixedCols(1);
    FGrille->SetNombreLignes(FTable->GetNombreLignesTriees(), 0);
    FGrille->AttacherInterfaceur(FTable->GetInterfaceur());
    FProprietaire.Changements = 0;
  }
  void TearDown() override {
    // A part built on the grid holds a reference to it, so derived fixtures reset theirs before
    // calling this. The grid goes while the owner and the table, members of the fixture, still
    // exist.
    FGrille->Free();
    THorlogeApplication::Definir(nullptr);
  }

  // The cells of article ANumero: the names below, a mail or a link when asked.
  bool Decrire(Cardinal ANumero, TypeInfosCell& AInfosCell) {
    static const QStringList Noms{u"Alpha"_s,  u"Abricot"_s, u"Banane"_s, u"Bleu"_s,
                                  u"Cerise"_s, u"Citron"_s,  u"Datte"_s,  u"Figue"_s};
    // A text set in Textes wins over the default name. Article 1 reads index 0, "Alpha"; article 9
    // has no name, and value() then gives an empty string instead of failing.
    const String Texte = Textes.value(ANumero, Noms.value(Integer(ANumero) - 1));
    // An article in both sets is shown as a mail, since Mails is tested first.
    if (Mails.contains(ANumero))
      AInfosCell.CreateMail(Texte);
    else if (Liens.contains(ANumero))
      AInfosCell.CreateLink(Texte, ProcLien);
    else
      AInfosCell.CreateStd(Texte, TAlignment::taLeftJustify, String());
    return true;
  }

  // The key as the grid's handler leaves it: 0 when consumed.
  Word Touche(Word AKey, TShiftState AShift = {}) {
    // KeyDown changes this local copy of the key, which is why the result has to be returned.
    Controle(*FGrille).KeyDown(AKey, AShift);
    return AKey;
  }
  void AjouterOption(TListOption AOption) {
    TListOptions Options = FGrille->Options();
    Options.Include(AOption);
    FGrille->SetOptions(Options);
  }
  QList<Cardinal> Lignes() const { return FGrille->GetLignesSelectionnees(); }
  TPoint Centre(Integer ACol, Integer ARow) const {
    // Read at each call, so the point follows the current layout. With edges at 60 and 120, X is
    // 90.
    const TRect Rect = FGrille->Geometrie().CellRect(ACol, ARow, false);
    return {(Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2};
  }
  void Cliquer(Integer ACol, Integer ARow, TShiftState AShift = {}) {
    const TPoint P = Centre(ACol, ARow);
    // Calls the handlers directly with the same point for press and release, so no mouse move
    // comes between them.
    Controle(*FGrille).MouseDown(TMouseButton::mbLeft, AShift, P.X, P.Y);
    Controle(*FGrille).MouseUp(TMouseButton::mbLeft, AShift, P.X, P.Y);
  }

  static Int64 Horloge() { return Maintenant; }
  // Static because the clock is installed as a plain function, which has no fixture to read from.
  // Adding 3000 simulates a pause without waiting.
  static inline Int64 Maintenant = 0;

  TProprietaireSaisie FProprietaire;
  TPossede<TTableGrille> FTable{Creer<TTableGrille>()};
  // Not an owning pointer: TearDown frees the grid explicitly.
  TGrilleSaisie* FGrille = nullptr;
  // Keyed by article number, counted from 1, not by position in the list.
  QMap<Cardinal, String> Textes;
  QSet<Cardinal> Mails;
  QSet<Cardinal> Liens;
  TLinkProc ProcLien;
};

using TEssaiSaisieGrille = TEssaiSaisieGrilleDe<>;
