/*
 * Shows the stations of a security cache in a four-column list and keeps that list in step with
 * its sort order and width. Charger copies the cache's level, clock flag and stations into the
 * frame, then rebuilds the columns. A row carries a rank, not a station: when a cell is asked for,
 * its column turns the rank into a station through PosteAuRang, which reads the index of the
 * current sort mode. FModeTri ties this together, since ConstruireColonnes derives it from the
 * list's sort column and both the row order and the address texts follow it. The buttons read
 * nothing themselves: they call handlers set from outside.
 */
#include "console/pages/relais/FrameCP_PanneauControleSecuriteClientServeur.h"

#include "communication/adresses/AdressesIp.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "gui/securite/ListeTextes.h"
#include "noyau/dates/ZvTickCount.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Format.h"
#include "plateforme/FormatSettings.h"
#include "serveurs/relais/GestionCacheParametresSecurite.h"

namespace {

// The position here is the column number used by CTitres and by GetInfosCell, and position + 1 is
// the sort mode, so the three must keep the same order. Redimensionner also finds the address
// column by the name at position 1.
const std::array<const char16_t*, 4> CNomsColonnes{u"ColPosteconnecteHeure", u"ColPosteconnecteIP",
                                                   u"ColPosteconnecteEtat", u"ColPosteconnecteNbSusp"};
constexpr TColor Rouge = 0x0000FF;

// One column of the stations' list: the station of the row's rank, in the panel's order.
class TInfoColonneKivSortedStringListIPPosteConnecte final : public TZvInfoColonneSuppressionDefinirColonnesAEradiquer {
  NORVIK_CLASSE(TInfoColonneKivSortedStringListIPPosteConnecte, TZvInfoColonneSuppressionDefinirColonnesAEradiquer);

public:
  TInfoColonneKivSortedStringListIPPosteConnecte(TFrameCP_PanneauControleSecuriteClientServeur& AFiche,
                                                 TZvSkinListe* AListe, const TTableLignesTextes& ATable,
                                                 Integer AColonne)
      : FFiche(AFiche), FTable(ATable), FColonne(AColonne) {
    struct TTitres {
      const TChaineRessource* Titre;
      const TChaineRessource* Hint;
      Integer Largeur;
    };
    // Widths are before DPI scaling. The 240 of the address column is only a starting value, as
    // Redimensionner replaces it with the space left.
    static const std::array<TTitres, 4> CTitres{
        {{&PanneauControleSecurite_RS_Heure, nullptr, 94},
         {&PanneauControleSecurite_RS_IP, &PanneauControleSecurite_RS_AdresseIP, 240},
         {&PanneauControleSecurite_RS_Etat, &PanneauControleSecurite_RS_HintEtat, 54},
         {&PanneauControleSecurite_RS_NbSus, &PanneauControleSecurite_RS_NombreSuspensions, 68}}};
    const TTitres& Titres = CTitres[size_t(AColonne)];
    CreateTitre(AListe, {}, QString::fromUtf16(CNomsColonnes[size_t(AColonne)]), Titres.Titre->Chaine(),
                Titres.Titre->Chaine(), AdapterDPIEcran(Titres.Largeur), Titres.Hint ? Titres.Hint->Chaine() : String(),
                true, nullptr);
  }

  // The row is looked up by number and its rank is then resolved in the current order, so the
  // station is found afresh for each cell. False when either the row or the station is absent,
  // with AInfosCell left untouched.
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    const TLigneTextes* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abNil);
    const TypeIPPosteConnecte* const Poste = Ligne ? FFiche.PosteAuRang(Integer(Ligne->Rang)) : nullptr;
    if (!Poste) return false;
    switch (FColonne) {
    case 0: AInfosCell.CreateStd(FFiche.TexteHeurePoste(*Poste), TAlignment::taLeftJustify, {}); break;
    case 1: {
      const TypeTexteAdressePoste Texte = FFiche.TexteAdresse(*Poste);
      AInfosCell.CreateStd(Texte.Texte, TAlignment::taLeftJustify, String());
      TFontStyles Style;
      if (Texte.Gras) Style.Include(TFontStyle::fsBold);
      if (Texte.Italique) Style.Include(TFontStyle::fsItalic);
      AInfosCell.AppliquerStylePolice(Style);
      break;
    }
    case 2:
      AInfosCell.CreateStd(Poste->EnBlackListe ? u"S"_s : String(), TAlignment::taCenter, String());
      if (Poste->EnBlackListe) AInfosCell.AppliquerCouleurFond(Rouge);
      break;
    // With 2 suspensions and 15 points the cell reads "2", or "2 (15)" in debug mode; with no
    // suspension and 15 points it is empty, or "(15)" in debug mode. The font turns red on
    // suspensions alone, whatever the points.
    default: {
      // In debug mode the points that lead to a suspension show too.
      const bool Debug = OptionsLibrairies().debug;
      String Texte;
      if (Poste->NombreSuspension > 0)
        Texte = Debug ? Format(u"%d (%d)"_s, {Poste->NombreSuspension, Poste->PointBlackList})
                      : Format(u"%d"_s, {Poste->NombreSuspension});
      else if (Debug)
        Texte = Format(u"(%d)"_s, {Poste->PointBlackList});
      AInfosCell.CreateStd(Texte, TAlignment::taCenter, String());
      if (Poste->NombreSuspension > 0) AInfosCell.AppliquerCouleurPolice(Rouge);
      break;
    }
    }
    return true;
  }

private:
  TFrameCP_PanneauControleSecuriteClientServeur& FFiche;
  const TTableLignesTextes& FTable;
  Integer FColonne;
};

}  // namespace

TFrameCP_PanneauControleSecuriteClientServeur::TFrameCP_PanneauControleSecuriteClientServeur(TComponent* AOwner)
    : TZvSkinFrame(AOwner),
      FPostes(Creer<TXiIPPosteConnecte>()),
      FLabelDerniereConnexion(new TZvLabel(this)),
      FBtnRafraichir(new TZvButton(this)),
      FLabelIPPosteConnecte(new TZvLabel(this)),
      FListe(new TZvSkinListe(this)),
      FBtnDebloquer(new TZvButton(this)) {
  SetName(u"FrameCP_PanneauControleSecuriteClientServeur"_s);
  for (TControl* const Controle : std::initializer_list<TControl*>{FLabelDerniereConnexion, FBtnRafraichir,
                                                                   FLabelIPPosteConnecte, FListe, FBtnDebloquer}) {
    Controle->SetParent(this);
    Controle->SetAlign(Controle == FListe ? TAlign::alClient
                                          : (Controle == FBtnDebloquer ? TAlign::alBottom : TAlign::alTop));
    Controle->SetAlignWithMargins(true);
  }
  TFont Police = FLabelDerniereConnexion->Font();
  Police.SetStyle(TFontStyles{TFontStyle::fsBold});
  FLabelDerniereConnexion->SetFont(Police);
  FBtnRafraichir->SetCaption(PanneauControleSecurite_RS_Rafraichir.Chaine());
  FBtnRafraichir->OnClick = [this](TObject*) { Rafraichir(); };
  FLabelIPPosteConnecte->SetCaption(PanneauControleSecurite_RS_AdressesConnectees.Chaine());
  FBtnDebloquer->SetCaption(PanneauControleSecurite_RS_Debloquer.Chaine());
  // The suspensions are lifted before the refresh, so that the list is read again after the
  // change. Without a handler the click is a plain refresh.
  FBtnDebloquer->OnClick = [this](TObject*) {
    if (FSurViderListeIPSuspendues) FSurViderListeIPSuspendues(this);
    Rafraichir();
  };
  FListe->SetScrollBars(TScrollStyle::ssVertical);
  FListe->OnResize = [this](TObject*) { Redimensionner(); };
  ConstruireColonnes();
}

// FLignes is destroyed with the frame's members, before the base class frees the child controls.
// The list is detached first so that it does not outlive the rows it reads.
TFrameCP_PanneauControleSecuriteClientServeur::~TFrameCP_PanneauControleSecuriteClientServeur() {
  FListe->SetInterfaceur({});
}

// The columns come last: their heading depends on the level, and their rows on the number of
// stations that Remplir leaves.
void TFrameCP_PanneauControleSecuriteClientServeur::Charger(TGestionCacheParametresSecurite& ACache) {
  FNiveauSecurite = ACache.GetNiveauSecurite();
  FHorlogeLocale = ACache.ServeurDeCetteMachine();
  Remplir(ACache.GetListePostesConnectes());
  ConstruireColonnes();
}

// The records without a machine identifier stand for the address itself. An address with one
// machine counts 2 records, so its own goes and one row is left; with two machines it counts 3 and
// all stay, the address's own serving as their heading. The numbers are gathered first and removed
// after the loop, so that the traversal and the counts work on the complete collection.
void TFrameCP_PanneauControleSecuriteClientServeur::Remplir(const QList<TypeIPPosteConnecte>& APostes) {
  FPostes->Vider();
  for (const TypeIPPosteConnecte& Poste : APostes)
    FPostes->Ajouter(Poste);
  // An address with a single machine shows as one row: its own record goes.
  QList<Cardinal> Retires;
  const IXiType<TypeIPPosteConnecte>& Postes = *FPostes;
  for (const auto& [Numero, Poste] : Postes)
    if (Poste.IdentifiantMachine.isEmpty() && NombreEnregistrementsIP(Poste.IP) == 2) Retires << Numero;
  FPostes->SupprimerArticles(Retires);
}

// The search key has only its address filled in, and the count covers the address's own record as
// well as those of its machines.
Integer TFrameCP_PanneauControleSecuriteClientServeur::NombreEnregistrementsIP(const TBytes& AIP) const {
  TypeIPPosteConnecte Cle;
  Cle.IP = AIP;
  return FPostes->IndexDeTri(2)->CompterEgaux(Cle, 1);
}

// A level outside 1 to 4 leaves the heading as it was, which is the case when the constructor
// calls this with level 0.
void TFrameCP_PanneauControleSecuriteClientServeur::ConstruireColonnes() {
  switch (FNiveauSecurite) {
  case 1: FLabelDerniereConnexion->SetCaption(Format(PanneauControleSecurite_RS_Dernieres_D.Chaine(), {60})); break;
  case 2:
  case 3: FLabelDerniereConnexion->SetCaption(Format(PanneauControleSecurite_RS_Dernieres_D.Chaine(), {30})); break;
  case 4: FLabelDerniereConnexion->SetCaption(Format(PanneauControleSecurite_RS_Dernieres_D.Chaine(), {10})); break;
  default: break;
  }
  // Read before the columns are deleted below. A sort on the second name gives mode 2; a name that
  // matches none leaves 0, which then becomes 1, the time order.
  const String Nom = FListe->GetNomColonneTri(1);
  FModeTri = 0;
  for (size_t I = 0; I < CNomsColonnes.size(); ++I)
    if (Nom == QString::fromUtf16(CNomsColonnes[I])) FModeTri = Byte(I + 1);
  const bool ParDefaut = FModeTri == 0;
  if (ParDefaut) FModeTri = 1;
  // The list lets go of the old rows, then the old columns go, and only then is FLignes replaced:
  // the columns hold a reference to that table.
  FListe->SetInterfaceur({});
  FListe->SupprimerColonnes();
  // One row per station: the row's rank gives the station in the order shown.
  FLignes = TPossede<TTableLignesTextes>(Creer<TTableLignesTextes>());
  // Ranks run from 0 to the number of stations - 1, in whatever order FModeTri selects.
  for (Integer Rang = 0; Rang < FPostes->GetNombreArticles(); ++Rang)
    FLignes->Ajouter(TLigneTextes{Cardinal(Rang), 0, true});
  FLignes->ValiderModifications();
  for (Integer Colonne = 0; Colonne < Integer(CNomsColonnes.size()); ++Colonne)
    new TInfoColonneKivSortedStringListIPPosteConnecte(*this, FListe, *FLignes, Colonne);
  FListe->SetNombreLignes(FLignes->GetNombreLignesTriees());
  FListe->SetInterfaceur(FLignes->GetInterfaceur());
  // Named once the columns exist.
  if (ParDefaut) FListe->SetNomColonneTri(1, QString::fromUtf16(CNomsColonnes[0]));
  Redimensionner();
}

// Index positions start at 1, hence rank 0 reads position 1. The bounds matter because the rows
// may briefly be older than the stations, between Remplir and the rebuilding of the columns.
const TypeIPPosteConnecte* TFrameCP_PanneauControleSecuriteClientServeur::PosteAuRang(Integer ARang) const {
  TIndexComparaison<TypeIPPosteConnecte>* const Index = FPostes->IndexDeTri(FModeTri);
  if (!Index || ARang < 0 || ARang >= Index->GetNombre()) return nullptr;
  return FPostes->Article(Index->NumeroEnPosition(ARang + 1), TypeArticleAbsent::abNil);
}

// In address order, with A the address and PC1 a machine: the address's own record gives "A" in
// bold, a machine alone at its address "A - PC1", and one of several an indented "PC1 (A)" in
// italics under that heading. In the other orders a machine may be far from its heading, so each
// row gives the address first, in plain type.
TypeTexteAdressePoste TFrameCP_PanneauControleSecuriteClientServeur::TexteAdresse(
    const TypeIPPosteConnecte& APoste) const {
  const String Adresse = AdresseIpEnChaine(APoste.IP, TypeFormatIPv6::fiCompact);
  if (FModeTri == 2) {
    if (APoste.IdentifiantMachine.isEmpty()) return {Adresse, true, false};
    if (NombreEnregistrementsIP(APoste.IP) == 1) return {Adresse + u" - "_s + APoste.IdentifiantMachine};
    return {u"   "_s + APoste.IdentifiantMachine + u" ("_s + Adresse + u')', false, true};
  }
  if (APoste.IdentifiantMachine.isEmpty()) return {Adresse};
  return {Adresse + u" - "_s + APoste.IdentifiantMachine};
}

String TFrameCP_PanneauControleSecuriteClientServeur::TexteHeure(Int64 ATickCount) {
  return FormatDateTime(FormatSettings.LongTimeFormat,
                        MillisecondesUtcVersDateTime(TickCountVersMillisecondesUtc(ATickCount), false));
}

String TFrameCP_PanneauControleSecuriteClientServeur::TexteHeurePoste(const TypeIPPosteConnecte& APoste) const {
  return FHorlogeLocale ? TexteHeure(APoste.TickcountDernierEvenement) : String();
}

// The list stays hidden while the handler works. With no handler set, the same rows come back.
void TFrameCP_PanneauControleSecuriteClientServeur::Rafraichir() {
  FListe->SetVisible(false);
  if (FSurRafraichir) FSurRafraichir(this);
  FListe->SetVisible(true);
}

// The address column takes the width the others leave, each of them counted with 1 more. For a
// list 500 wide with a border of 2 and columns of 94, 54 and 68, the others take 219 and the
// address gets 500 - 4 - 1 - 219 = 276. A list too narrow gives 0, never a negative width.
void TFrameCP_PanneauControleSecuriteClientServeur::Redimensionner() {
  Integer Autres = 0;
  for (Integer I = 0; I < FListe->GetNombreInfosColonnes(); ++I)
    if (TAbstractInfoColonneBase* const Colonne = FListe->GetInfoColonne(I);
        Colonne && Colonne->Nom != QString::fromUtf16(CNomsColonnes[1]))
      Autres += FListe->GetLargeurColonneGrille(I) + 1;
  for (Integer I = 0; I < FListe->GetNombreInfosColonnes(); ++I)
    if (TAbstractInfoColonneBase* const Colonne = FListe->GetInfoColonne(I);
        Colonne && Colonne->Nom == QString::fromUtf16(CNomsColonnes[1]))
      FListe->SetLargeurColonneGrille(I, std::max(0, FListe->Width() - 2 * FListe->GetLargeurBord() - 1 - Autres));
}
