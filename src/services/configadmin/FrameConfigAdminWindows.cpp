/*
 * Builds the page's three tabs (URL reservations, certificate bindings, services) and carries out
 * the request it was opened with. Reservations and bindings are read and changed through FAdmin;
 * service and folder changes travel as small requests through Executer, after which the machine is
 * read again to know whether they worked. FReservations, FLiaisons and FServices hold what was
 * last read, and the grids' rows are indexes into them, so Actualiser must follow a change. While
 * InitialiserConfiguration runs, messages are posted instead of shown, and only the first is kept.
 */
#include "services/configadmin/FrameConfigAdminWindows.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "controles/menus/ZvPopupMenu.h"
#include "listes/listes/composant/SaisieTexteDansListe.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/grille/NorvikListe.h"
#include "gui/securite/DialoguesCertificats.h"
#include "gui/securite/EditeurSddl.h"
#include "gui/securite/ListeTextes.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/Format.h"
#include "securite/certificats/Certificat.h"
#include "securite/chiffrement/HandlesAlgorithmes.h"
#include "securite/tls/TestCertificatServeur.h"
#include "serveurs/confighttp/MagasinMachineParAide.h"
#include "serveurs/servicesnt/I_ExecutantConfigAdminWindows.h"
#include "vcl/controles/NouveauControle.h"
#include "application/I_MessageSimple.h"
#include "vcl/menus/ActnList.h"
#include "vcl/menus/UtilAffichageListeActions.h"

#include <QFileInfo>

#include <netinet/in.h>

#include <algorithm>

namespace {

constexpr Integer HauteurBandeau = 30;
constexpr Integer LargeurBouton = 150;
constexpr Integer LargeurBoutonReserver = 240;
constexpr Byte GenreErreur = 0;
// Only GenreErreur is tested when a message is shown: this value, like any other that is not 0,
// leads to the information box.
constexpr Byte GenreInformation = 3;
constexpr Word PortParDefaut = 443;
// Rights of a new reservation: the users may listen on it.
constexpr char16_t SddlReservation[] = u"D:(A;;GX;;;BU)";
// A state that no service has: the manager then only follows a pending state.
constexpr Cardinal EtatSuiviSeul = 0xFFFF;
// A reservation's two rights: to listen on it and to delegate it.
constexpr Cardinal DroitEcouter = 0x20000000;
constexpr Cardinal DroitDeleguer = 0x40000000;

// A wrapped label, aligned with margins.
TZvLabel* Libelle(TWinControl* AParent, const String& ACaption, TAlign AAlign) {
  TZvLabel* const Resultat = NouveauLibelle(AParent, ACaption);
  Resultat->SetWordWrap(true);
  Resultat->SetAlign(AAlign);
  Resultat->SetAlignWithMargins(true);
  return Resultat;
}

// Position and width are given for 96 DPI and scaled here; the height is 20 before scaling.
TZvCheckBox* Case(TWinControl* AParent, const String& ACaption, Integer AX, Integer AY, Integer ALargeur) {
  auto* const Resultat = NouveauControle<TZvCheckBox>(AParent, ACaption);
  Resultat->SetBounds(AdapterDPIEcran(AX), AdapterDPIEcran(AY), AdapterDPIEcran(ALargeur), AdapterDPIEcran(20));
  return Resultat;
}

TZvSkinListe* Grille(TWinControl* AParent) {
  auto* const Resultat = NouveauAligne<TZvSkinListe>(AParent, TAlign::alClient);
  Resultat->SetAlignWithMargins(true);
  return Resultat;
}

// The tab needs its page control twice: as owner, which frees it, and as the place where it shows.
TTabSheet* Onglet(TPageControl* AOnglets, const TChaineRessource& ATitre) {
  auto* const Resultat = new TTabSheet(AOnglets);
  Resultat->SetPageControl(AOnglets);
  Resultat->SetCaption(ATitre.Chaine());
  return Resultat;
}

// How a column paints its cells beside its text.
enum class TypeColorationColonne : Byte { ccAucune, ccFiltre, ccEtat };

// Rows hold, after the texts shown, the reservation's match with the filter ("1") and the service's state.
constexpr Integer TexteFiltre = 2;
// A service row shows texts 0 to 3 (title, version, state, start mode), so its raw state number is
// text 4. A reservation row shows only 0 and 1, hence 2 for its mark. Adding a shown column moves
// these indexes.
constexpr Integer TexteEtat = 4;
constexpr TColor CouleurFiltre = 0xC0DCC0;
// A TColor is written blue, green, red: here blue 00, green 80, red FF, which makes orange.
constexpr TColor CouleurOrange = 0x0080FF;

// One column of a grid, painting text FType of each row. It reads the texts by reference, so the
// list made by Colonnes has to outlive the grid's use of the column.
class TInfoColonneConfigAdmin final : public TInfoColonne {
  NORVIK_CLASSE(TInfoColonneConfigAdmin, TInfoColonne);

public:
  TInfoColonneConfigAdmin(const TListeTextes& AListe, Integer AType, const String& ANom, const String& ATitre,
                          Integer ALargeur, TypeColorationColonne AColoration, std::function<void()> AEdition)
      : FListe(AListe), FType(AType), FColoration(AColoration), FEdition(std::move(AEdition)) {
    CreateTitre(ANom, ATitre, ATitre, ALargeur, String(), true, nullptr);
  }
  // Editing the cell acts on its row, which the grid has selected.
  bool EditableAvecProcedureEdition() override { return bool(FEdition); }
  // The action does the whole edit in a window of its own, so the grid is told not to go on with
  // the cell.
  void AppliquerProcedureEdition(Integer, Integer, TypeToucheDeValidation&, bool& AContinuer) override {
    AContinuer = false;
    FEdition();
  }
  // The hint is the cell's text.
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState& AEtat, TypeInfosCell& AInfosCell) override {
    const String Texte = FListe.GetTexteArticle(ANumero, FType);
    AInfosCell.CreateStd(Texte, TAlignment::taLeftJustify, Texte);
    // A selected row keeps the selection's background; otherwise the filter's green would hide
    // which row is selected.
    if (FColoration == TypeColorationColonne::ccFiltre && !AEtat.Contient(TKivDrawState::gdSelected) &&
        FListe.GetTexteArticle(ANumero, TexteFiltre) == u"1"_s)
      AInfosCell.FCustomBkgColor = CouleurFiltre;
    if (FColoration == TypeColorationColonne::ccEtat) AInfosCell.FFontColor = CouleurEtat(ANumero);
    return true;
  }

private:
  // Red stopped or paused, green starting or running, orange on the way elsewhere; 0 the list's own.
  TColor CouleurEtat(Cardinal ANumero) const {
    // The numbers are the Windows service states: 1 stopped, 2 starting, 3 stopping, 4 running, 5
    // resuming, 6 pausing, 7 paused. A text that is missing or not a number converts to 0 and
    // takes the default colour.
    switch (FListe.GetTexteArticle(ANumero, TexteEtat).toUInt()) {
    case 1:
    case 7: return clRed;
    case 2:
    case 4: return clGreen;
    case 3:
    case 5:
    case 6: return CouleurOrange;
    default: return 0;
    }
  }

  const TListeTextes& FListe;
  Integer FType;
  TypeColorationColonne FColoration;
  std::function<void()> FEdition;
};

// Describes a column just long enough for Colonnes to create it: the name and the title are
// pointed to, not copied, which suits string literals and resources.
struct TypeColonneConfigAdmin {
  const char16_t* Nom;
  const TChaineRessource& Titre;
  Integer Largeur;
  TypeColorationColonne Coloration = TypeColorationColonne::ccAucune;
  // What editing a cell of the column does; none: the column is not edited.
  std::function<void()> Edition = {};
};

// The column's rank in AColonnes becomes the index of the text it shows, so the rows given to
// SetLignes must list their texts in this same order. The columns refer to the object that the
// returned pointer owns; handing the pointer over does not move that object.
std::unique_ptr<TListeTextes> Colonnes(TZvSkinListe& AGrille, std::initializer_list<TypeColonneConfigAdmin> AColonnes) {
  auto Resultat = std::make_unique<TListeTextes>(AGrille, QList<std::pair<String, Integer>>());
  Integer Type = 0;
  for (const TypeColonneConfigAdmin& Colonne : AColonnes)
    AGrille.AjouterColonne(new TInfoColonneConfigAdmin(*Resultat, Type++, String::fromUtf16(Colonne.Nom),
                                                       Colonne.Titre.Chaine(), Colonne.Largeur, Colonne.Coloration,
                                                       Colonne.Edition));
  return Resultat;
}

// The grid's row ARow (titles counted) as a row of the texts; -1 for none.
Integer LigneDeGrille(const TListeTextes& AListe, Integer ARow) {
  // With one title row, grid row 3 is rank 2; GetLigneAuRang then gives the row of the texts shown
  // at that rank, which is the index into the page's own list.
  return AListe.GetLigneAuRang(ARow - AListe.GetListe().GetFixedRows());
}

// Joins the numbers with dots: 4, 2 and 17 give "4.2.17".
String Version(const TypeInfosServiceNT& AService) {
  QStringList Nombres;
  for (const Cardinal Nombre : AService.Version.Numeros)
    Nombres.append(String::number(Nombre));
  return Nombres.join(u'.');
}

}  // namespace

TFrameConfigAdminWindows::TFrameConfigAdminWindows(TComponent* AOwner, TContexteConfigAdminWindows AContexte)
    : TZvSkinFrame(AOwner), FContexte(std::move(AContexte)) {
  SetName(u"FrameConfigAdminWindows"_s);
  // Made from FContexte, hence after it. The tabs created below already question FAdmin about the
  // address families.
  FAdmin = std::make_unique<TAdminConfigHttp>(FContexte.Stock, FContexte.Aide);
  // One active family is enough. With neither, the constructor throws and no page exists.
  if (!FAdmin->IpV4Actif() && !FAdmin->IpV6Actif()) throw Exception(FrameConfigAdminWindows_RS_AucunProtocole);

  TZvSkinPanel* const PanelBas = NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(HauteurBandeau));
  // The window that hosts the page closes itself on it.
  FBtnFermer = NouveauBoutonAligne(PanelBas, FrameConfigAdminWindows_RS_Fermer.Chaine(), TAlign::alRight,
                                   AdapterDPIEcran(LargeurBouton));
  // The bottom panel above was created first; the tabs take the client area that it leaves.
  FOnglets = NouveauAligne<TZvPageControl>(this, TAlign::alClient);
  FOngletReservations = Onglet(FOnglets, FrameConfigAdminWindows_RS_OngletReservations);
  FOngletLiaisons = Onglet(FOnglets, FrameConfigAdminWindows_RS_OngletLiaisons);
  FOngletServices = Onglet(FOnglets, FrameConfigAdminWindows_RS_OngletServices);
  CreerOngletReservations();
  CreerOngletLiaisons();
  CreerOngletServices();

  // The three dialogs that need a user's answer are kept as functions, and the methods below call
  // them through these members. An empty certificate means that the choice was given up.
  ChoisirCertificat = [this] {
    const IRef<IMagasinCertificats> Magasin(Creer<TMagasinMachineParAide>(*FAdmin));
    return ChoisirCertificatDansMagasin(*Magasin);
  };
  SaisirPrefixe = [this] {
    String Texte = u"http://+:80/"_s;
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    // An entry counts only when it was ended by Enter. Any other way out gives an empty text,
    // which the reserve button takes as giving up.
    if (!SaisirTexteDansListe(FGrilleReservations->GetListe(), 10000, true, true, nullptr, Touche, Texte) ||
        Touche != TypeToucheDeValidation::tvRetour)
      return String();
    return Texte;
  };
  // ASddl is changed in place; the answer false means that the caller must drop it.
  EditerSddl = [](const String& ANom, String& ASddl, const QList<TypeDroitAcces>& ADroits) {
    return TEditeurSddl::EditerSecurite(ANom, ASddl, ADroits);
  };
}

TFrameConfigAdminWindows::~TFrameConfigAdminWindows() = default;

// Builds the reservations tab. A user who is not an administrator gets the same list without its
// edit action, its deletion and its buttons.
void TFrameConfigAdminWindows::CreerOngletReservations() {
  FLabelExplicationReservations = Libelle(FOngletReservations, String(), TAlign::alTop);
  TZvSkinPanel* const Boutons = NouveauPanneau(FOngletReservations, TAlign::alBottom, AdapterDPIEcran(HauteurBandeau));
  FGrilleReservations = Grille(FOngletReservations);
  const bool Admin = FContexte.Administrateur;
  // Left empty for a plain user: an empty function makes the column answer that it cannot be
  // edited.
  std::function<void()> EditionDroits;
  if (Admin) EditionDroits = [this] { ModifierDroitsReservationSelectionnee(); };
  FListeReservations = Colonnes(
      *FGrilleReservations,
      {{u"PrefixeUrl", FrameConfigAdminWindows_RS_ColPrefixe, 300, TypeColorationColonne::ccFiltre},
       {u"Sddl", FrameConfigAdminWindows_RS_ColAutorisations, 500, TypeColorationColonne::ccFiltre, EditionDroits}});
  // An administrator deletes a row by the list too (key or drag out of it), and edits its rights.
  if (Admin) {
    FGrilleReservations->SetKivOptions(TKivOptions{TKivOption::AvecSuppression, TKivOption::AvecModification});
    FGrilleReservations->SurSuppression = [this](TObject*) { SupprimerReservationSelectionnee(); };
  }
  // The dragged grid row is translated to an index of FReservations and checked, since a title row
  // or a list emptied meanwhile has no reservation behind it; the drag then gets an empty text.
  FGrilleReservations->OnDragTitle = [this](TObject*, Integer, Integer ARow) {
    const Integer Ligne = LigneDeGrille(*FListeReservations, ARow);
    return Ligne >= 0 && Ligne < FReservations.size() ? FReservations[Ligne].PrefixeUrl : String();
  };
  FBtnSupprimerReservation = NouveauBoutonAligne(Boutons, FrameConfigAdminWindows_RS_SupprimerReservation.Chaine(),
                                                 TAlign::alRight, AdapterDPIEcran(LargeurBouton),
                                                 [this](TObject*) { SupprimerReservationSelectionnee(); });
  FBtnModifierDroits = NouveauBoutonAligne(Boutons, FrameConfigAdminWindows_RS_ModifierDroits.Chaine(), TAlign::alRight,
                                           AdapterDPIEcran(LargeurBouton),
                                           [this](TObject*) { ModifierDroitsReservationSelectionnee(); });
  FBtnReserver = NouveauBoutonAligne(Boutons, FrameConfigAdminWindows_RS_ReserverNouveau.Chaine(), TAlign::alRight,
                                     AdapterDPIEcran(LargeurBoutonReserver), [this](TObject*) {
                                       // The prefix typed is passed on as it stands; an empty one
                                       // means that the entry was given up.
                                       if (const String Prefixe = SaisirPrefixe(); !Prefixe.isEmpty())
                                         ReserverPrefixe(Prefixe);
                                     });
  Boutons->SetVisible(Admin);
}

// Builds the bindings tab: the creation form at the top, the import box under it, then the list
// with its buttons. The form is shown to everyone but can be used by an administrator only.
void TFrameConfigAdminWindows::CreerOngletLiaisons() {
  const bool Admin = FContexte.Administrateur;
  Libelle(FOngletLiaisons,
          FrameConfigAdminWindows_RS_ExplicationLiaisons.Chaine() + u"\r\n"_s +
              FrameConfigAdminWindows_RS_Attention.Chaine(),
          TAlign::alTop);
  auto* const Creation = new TZvGroupBox(FOngletLiaisons);
  Creation->SetParent(FOngletLiaisons);
  Creation->SetCaption(FrameConfigAdminWindows_RS_GroupeCreation.Chaine());
  Creation->SetAlign(TAlign::alTop);
  Creation->SetAlignWithMargins(true);
  Creation->SetHeight(AdapterDPIEcran(110));
  TZvLabel* const LabelPort = NouveauLibelle(Creation, FrameConfigAdminWindows_RS_PortTcp.Chaine());
  LabelPort->SetBounds(AdapterDPIEcran(10), AdapterDPIEcran(24), AdapterDPIEcran(110), AdapterDPIEcran(20));
  FEdPortTcp = new TZvNumericEdit(Creation);
  FEdPortTcp->SetParent(Creation);
  FEdPortTcp->SetBounds(AdapterDPIEcran(120), AdapterDPIEcran(20), AdapterDPIEcran(70), AdapterDPIEcran(22));
  FEdPortTcp->SetMinValue(0);
  // The highest TCP port, and also the most that the Word in CreerLiaisons can hold.
  FEdPortTcp->SetMaxValue(65535);
  FEdPortTcp->SetValue(PortParDefaut);
  FEdPortTcp->SetEnabled(Admin);
  TZvLabel* const LabelType = NouveauLibelle(Creation, FrameConfigAdminWindows_RS_TypeLiaison.Chaine());
  LabelType->SetBounds(AdapterDPIEcran(220), AdapterDPIEcran(24), AdapterDPIEcran(110), AdapterDPIEcran(20));
  FCbHote = Case(Creation, FrameConfigAdminWindows_RS_PourHote.Chaine(), 330, 22, 220);
  FEdHote = new TZvEdit(Creation);
  FEdHote->SetParent(Creation);
  FEdHote->SetBounds(AdapterDPIEcran(555), AdapterDPIEcran(20), AdapterDPIEcran(250), AdapterDPIEcran(22));
  FCbDefautIpV4 = Case(Creation, FrameConfigAdminWindows_RS_DefautIpV4.Chaine(), 330, 46, 300);
  FCbDefautIpV6 = Case(Creation, FrameConfigAdminWindows_RS_DefautIpV6.Chaine(), 330, 70, 300);
  FBtnCreerLiaisons =
      NouveauBouton(Creation, FrameConfigAdminWindows_RS_CreerLiaisons.Chaine(), [this](TObject*) { CreerLiaisons(); });
  FBtnCreerLiaisons->SetBounds(AdapterDPIEcran(655), AdapterDPIEcran(70), AdapterDPIEcran(150), AdapterDPIEcran(26));

  // Host-name bindings are always there; each kind needs its family and the administrator.
  FCbHote->SetEnabled(FAdmin->SupporteSni() && Admin);
  FEdHote->SetEnabled(FAdmin->SupporteSni() && Admin);
  // The default binding of each active family is proposed already checked; a family that is off
  // stays unchecked and cannot be checked.
  SetCheckedSansOnClick(FCbDefautIpV4, FAdmin->IpV4Actif());
  FCbDefautIpV4->SetEnabled(FAdmin->IpV4Actif() && Admin);
  SetCheckedSansOnClick(FCbDefautIpV6, FAdmin->IpV6Actif());
  FCbDefautIpV6->SetEnabled(FAdmin->IpV6Actif() && Admin);
  FBtnCreerLiaisons->SetEnabled(Admin);
  for (TZvCheckBox* const Boite : {FCbHote, FCbDefautIpV4, FCbDefautIpV6})
    Boite->OnClick = [this](TObject*) { SurChangementTypesLiaisons(); };
  // Nobody has clicked yet, so the handler is run once by hand. With both families active two
  // boxes are checked and the button takes its plural caption; the host field stays disabled as
  // long as its own box is unchecked.
  SurChangementTypesLiaisons();
  FBtnCreerLiaisons->SetEnabled(Admin && FBtnCreerLiaisons->GetEnabled());

  auto* const Import = new TZvGroupBox(FOngletLiaisons);
  Import->SetParent(FOngletLiaisons);
  Import->SetCaption(FrameConfigAdminWindows_RS_GroupeImport.Chaine());
  Import->SetAlign(TAlign::alTop);
  Import->SetAlignWithMargins(true);
  Import->SetHeight(AdapterDPIEcran(56));
  // Controls aligned to the top stack by their Top: this places the import box under the creation
  // form instead of above it.
  Import->SetTop(Creation->Top() + Creation->Height());
  FBtnImport = NouveauBoutonAligne(Import, FrameConfigAdminWindows_RS_LancerAssistant.Chaine(), TAlign::alRight,
                                   AdapterDPIEcran(LargeurBouton), [this](TObject*) { ImporterCertificats(); });
  Libelle(Import, FrameConfigAdminWindows_RS_LabelImport.Chaine(), TAlign::alClient);
  FBtnImport->SetEnabled(Admin);

  TZvSkinPanel* const Boutons = NouveauPanneau(FOngletLiaisons, TAlign::alBottom, AdapterDPIEcran(HauteurBandeau));
  FGrilleLiaisons = Grille(FOngletLiaisons);
  FListeLiaisons =
      Colonnes(*FGrilleLiaisons, {{u"Hote", FrameConfigAdminWindows_RS_ColHote, 260},
                                  {u"PortTcp", FrameConfigAdminWindows_RS_ColPort, 80},
                                  {u"Certificat", FrameConfigAdminWindows_RS_ColCertificat, 420,
                                   TypeColorationColonne::ccAucune, [this] { VoirCertificatSelectionne(); }}});
  // Viewing a certificate is for everyone, deleting a binding (key or drag) for the administrator.
  FGrilleLiaisons->SetKivOptions(Admin ? TKivOptions{TKivOption::AvecSuppression, TKivOption::AvecModification}
                                       : TKivOptions{TKivOption::AvecModification});
  if (Admin) FGrilleLiaisons->SurSuppression = [this](TObject*) { SupprimerLiaisonSelectionnee(); };
  FGrilleLiaisons->OnDragTitle = [this](TObject*, Integer, Integer ARow) {
    const Integer Ligne = LigneDeGrille(*FListeLiaisons, ARow);
    if (Ligne < 0 || Ligne >= FLiaisons.size()) return String();
    const TypeLiaisonCertificat& Liaison = FLiaisons[Ligne];
    // Gives for example "intranet:443 ↔ intranet": the host, the port, then the certificate's
    // subject.
    return Liaison.StrHote + u':' + Liaison.StrPortTcp + u" ↔ "_s + Liaison.ObjetCertificat;
  };
  FBtnSupprimerLiaison = NouveauBoutonAligne(Boutons, FrameConfigAdminWindows_RS_SupprimerLiaison.Chaine(),
                                             TAlign::alRight, AdapterDPIEcran(LargeurBouton),
                                             [this](TObject*) { SupprimerLiaisonSelectionnee(); });
  FBtnSupprimerLiaison->SetVisible(Admin);
  // Viewing a certificate is for everyone.
  NouveauBoutonAligne(Boutons, FrameConfigAdminWindows_RS_VoirCertificat.Chaine(), TAlign::alRight,
                      AdapterDPIEcran(LargeurBouton), [this](TObject*) { VoirCertificatSelectionne(); });
}

// Builds the services tab. The three actions are the centre: the pop-up menu is made from them,
// the buttons execute them, and MajActionsServices sets the state and the caption of both.
void TFrameConfigAdminWindows::CreerOngletServices() {
  TZvSkinPanel* const Haut = NouveauPanneau(FOngletServices, TAlign::alTop, AdapterDPIEcran(HauteurBandeau));
  TZvButton* const Actualiser = NouveauBoutonAligne(Haut, FrameConfigAdminWindows_RS_Actualiser.Chaine(),
                                                    TAlign::alRight, AdapterDPIEcran(LargeurBouton),
                                                    [this](TObject*) { ActualiserServices(); });
  Actualiser->SetHint(FrameConfigAdminWindows_RS_ActualiserIndice.Chaine());
  Actualiser->SetShowHint(true);
  Libelle(Haut, FrameConfigAdminWindows_RS_TitreListeServices.Chaine(), TAlign::alClient);

  auto* const Infos = new TZvGroupBox(FOngletServices);
  Infos->SetParent(FOngletServices);
  Infos->SetCaption(FrameConfigAdminWindows_RS_ProprietesService.Chaine());
  Infos->SetAlign(TAlign::alBottom);
  Infos->SetAlignWithMargins(true);
  Infos->SetHeight(AdapterDPIEcran(96));
  TZvSkinPanel* const Executable = NouveauPanneau(Infos, TAlign::alTop, AdapterDPIEcran(28));
  // Libelle turns wrapping on; a caption aligned to the left of its field has to stay on one line.
  Libelle(Executable, FrameConfigAdminWindows_RS_Executable.Chaine(), TAlign::alLeft)->SetWordWrap(false);
  FEditExecutable = NouveauAligne<TZvEdit>(Executable, TAlign::alClient);
  FEditExecutable->SetAlignWithMargins(true);
  FEditExecutable->SetReadOnly(true);
  TZvSkinPanel* const Description = NouveauPanneau(Infos, TAlign::alClient);
  Libelle(Description, FrameConfigAdminWindows_RS_Description.Chaine(), TAlign::alLeft)->SetWordWrap(false);
  FLabelContenuDescription = Libelle(Description, String(), TAlign::alClient);

  FActionsServices = new TActionList(this);
  // The action belongs to the page and to FActionsServices, from which ConstruireMenu later makes
  // the menu. What it executes is moved into the handler.
  const auto Action = [this](const TChaineRessource& ACaption, std::function<void()> AExecution) {
    auto* const Resultat = new TAction(this);
    Resultat->SetCaption(ACaption.Chaine());
    Resultat->SetActionList(FActionsServices);
    Resultat->OnExecute = [AExecution = std::move(AExecution)](TObject*) { AExecution(); };
    return Resultat;
  };
  FActionLancer = Action(FrameConfigAdminWindows_RS_LancerService, [this] { LancerServices(); });
  FActionArreter = Action(FrameConfigAdminWindows_RS_ArreterService, [this] { ArreterServices(); });
  FActionSupprimer = Action(FrameConfigAdminWindows_RS_SupprimerService, [this] { SupprimerServices(); });
  FMenuServices = new TZvPopupMenu(this);

  TZvSkinPanel* const Actions = NouveauPanneau(FOngletServices, TAlign::alBottom, AdapterDPIEcran(HauteurBandeau));
  // Passing through the action, rather than calling the method directly, gives the button and the
  // menu item the same path.
  FBtnSupprimer = NouveauBoutonAligne(Actions, FActionSupprimer->GetCaption(), TAlign::alRight,
                                      AdapterDPIEcran(LargeurBouton),
                                      [this](TObject*) { FActionSupprimer->Execute(); });
  FBtnArreter = NouveauBoutonAligne(Actions, FActionArreter->GetCaption(), TAlign::alRight,
                                    AdapterDPIEcran(LargeurBouton), [this](TObject*) { FActionArreter->Execute(); });
  FBtnLancer = NouveauBoutonAligne(Actions, FActionLancer->GetCaption(), TAlign::alRight,
                                   AdapterDPIEcran(LargeurBouton), [this](TObject*) { FActionLancer->Execute(); });
  Actions->SetVisible(FContexte.Administrateur);

  FGrilleServices = Grille(FOngletServices);
  FListeServices =
      Colonnes(*FGrilleServices, {{u"Titre", FrameConfigAdminWindows_RS_ColNom, 320},
                                  {u"Version", FrameConfigAdminWindows_RS_ColVersion, 100},
                                  {u"Etat", FrameConfigAdminWindows_RS_ColEtat, 140, TypeColorationColonne::ccEtat},
                                  {u"ModeDeDemarrage", FrameConfigAdminWindows_RS_ColDemarrage, 120}});
  FGrilleServices->SetKivOptions(TKivOptions{TKivOption::AvecMultiSelec});
  // The actions depend on the states of the selected services, so each change of selection
  // recomputes them.
  FGrilleServices->SurSelectionChangee = [this](TObject*) { MajActionsServices(); };
}

void TFrameConfigAdminWindows::Poster(const String& ATexte, Byte AGenre) {
  // One message at a time: a later one is dropped until the first has been shown. A failure posted
  // during the initialisation is therefore not followed by the read-only notice, and a precise
  // reason wins over the general text posted after it.
  if (FMessage) return;
  FMessage = {ATexte, AGenre};
  PostMessage(MessageAffichageConfigAdminWindows);
}

void TFrameConfigAdminWindows::Signaler(const String& ATexte, Byte AGenre) {
  // During the initialisation the window is not on screen yet, so the message waits for the
  // message loop; afterwards it is shown at once.
  if (FEnInitialisation)
    Poster(ATexte, AGenre);
  else if (AGenre == GenreErreur)
    AfficherErreur(ATexte, FParam.Titre);
  else
    AfficherInformation(ATexte);
}

void TFrameConfigAdminWindows::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage != MessageAffichageConfigAdminWindows) {
    TZvSkinFrame::MessageRecu(AMessage, AWParam, ALParam);
    return;
  }
  // The message may arrive with nothing left to show.
  if (!FMessage) return;
  // The pending message is taken out before the box opens: the box runs its own message loop, and
  // a text posted meanwhile must find the place free.
  const auto [Texte, Genre] = *std::exchange(FMessage, std::nullopt);
  if (Genre == GenreErreur)
    AfficherErreur(Texte, FParam.Titre);
  else
    AfficherInformation(Texte);
}

void TFrameConfigAdminWindows::AfficherOnglets() {
  using enum TypeAffichageConfigAdminWindows;
  FOngletReservations->SetTabVisible(FParam.Affichages.Contient(cawServeurHttp));
  FOngletLiaisons->SetTabVisible(FParam.Affichages.Contient(cawServeurHttp));
  FOngletServices->SetTabVisible(FParam.Affichages.Contient(cawServices));
  // The first visible tab becomes the active one, since the tab that was active may just have been
  // hidden. When none is visible the loop changes nothing.
  for (Integer I = 0; I < FOnglets->PageCount(); ++I)
    if (FOnglets->Pages(I)->GetTabVisible()) {
      FOnglets->SetActivePageIndex(I);
      break;
    }
}

bool TFrameConfigAdminWindows::InitialiserConfiguration(const TypeParamConfigAdminWindows& AParam, IAttente* AAttente) {
  using enum TypeAffichageConfigAdminWindows;
  // Copied because the page changes it: AfficherOnglets and Actualiser obey FParam.Affichages,
  // from which tabs are removed or added below.
  FParam = AParam;
  FAttente = AAttente;
  // From here to the end of the method, Signaler posts its messages instead of opening boxes.
  FEnInitialisation = true;
  try {
    AfficherOnglets();
    // The lists are read before the request is carried out, so that an existing reservation can be
    // selected, and before AccesRefuse is asked below.
    Actualiser();
    // The menu is built once, even if the page is initialised again, and reaches the grid only for
    // an administrator: a plain user has no pop-up menu.
    if (FContexte.Administrateur && FParam.Affichages.Contient(cawServices) && FMenuServices->Items()->Count() == 0) {
      TUtilAffichageListeActions::ConstruireMenu(FActionsServices, FMenuServices->Items(), false);
      FGrilleServices->GetListe()->SetPopupMenu(FMenuServices);
    }
    String Explication = FrameConfigAdminWindows_RS_ExplicationReservations.Chaine();
    if (!FParam.FiltreReservations.isEmpty())
      Explication += u' ' + Format(FrameConfigAdminWindows_RS_Filtre_S, {FParam.FiltreReservations});
    FLabelExplicationReservations->SetCaption(Explication + u"\r\n"_s + FrameConfigAdminWindows_RS_Attention.Chaine());
    ExecuterDemande();
  } catch (const Exception& E) {
    // A failure does not close the page: the steps left in the block are skipped, the message is
    // posted and the tabs still allowed remain.
    Poster(E.Message(), GenreErreur);
  }
  // Without access to the reservations their two tabs would be empty, so they are taken out of the
  // request. If the services were not asked for either, nothing is left and the method answers
  // false.
  if (FParam.Affichages.Contient(cawServeurHttp) && FAdmin->AccesRefuse()) {
    Poster(FrameConfigAdminWindows_RS_AdministrateurReservations.Chaine(), GenreInformation);
    FParam.Affichages.Exclude(cawServeurHttp);
    AfficherOnglets();
  }
  // Only worth saying when a tab is left to look at; Poster drops it if a message is already
  // waiting.
  if (!FContexte.Administrateur && !FParam.Affichages.EstVide())
    Poster(FrameConfigAdminWindows_RS_ConsultationSeule.Chaine(), GenreInformation);
  FEnInitialisation = false;
  // On false the host does not show the window: it only runs the message loop once, so that the
  // posted message appears.
  return !FParam.Affichages.EstVide();
}

// Steps of the request that change the machine, in order; the first failure ends them.
void TFrameConfigAdminWindows::ExecuterDemande() {
  if (FContexte.Administrateur && !FParam.DossierConfig.isEmpty()) AppliquerDroits();
  // Not limited to an administrator, unlike the folder's rights: the helper is asked in either
  // case and the check that follows tells.
  if (FParam.ChangerConfigHttpSysteme) CopierConfigProxySysteme();
  // Refused access or a missing right throws and ends the steps here. A creation that fails is
  // reported inside ReserverPrefixe without throwing, so the steps below still run.
  if (!FParam.UrlAReserver.isEmpty()) ReserverPrefixeDemande();
  if (FContexte.Administrateur && !FParam.HotePourLiaisonSni.trimmed().isEmpty()) {
    // Only fills in the form: the binding itself waits for the user to press the button and choose
    // a certificate.
    FEdHote->SetText(FParam.HotePourLiaisonSni.trimmed().toLower());
    FCbHote->SetChecked(true);
  }
  if (FContexte.Administrateur && FParam.ServiceWindows.Action != TypeGenreActionServiceWindows::GASW_Aucune)
    ExecuterServiceWindows();
}

void TFrameConfigAdminWindows::Executer(const TypeParamConfigAdminWindows& ADemande) const {
  // The carrier is looked up at each call in the application's extensions, so the page does not
  // know how the request travels.
  TSingletonDictionnaireExtensions::Get<IExecutantConfigAdminWindows>()->AfficherConfigAdminWindows(ADemande);
}

// The helper gives the folder to the application's group, 2770: what this process finds afterwards tells.
void TFrameConfigAdminWindows::AppliquerDroits() {
  // A new request holding the folder alone: sending FParam itself would have the helper carry out
  // the other steps too.
  TypeParamConfigAdminWindows Demande;
  Demande.DossierConfig = FParam.DossierConfig;
  Demande.ModeSilencieux = true;
  Executer(Demande);
  // Made after the request, so that it reads the folder as it is now.
  const QFileInfo Dossier(FParam.DossierConfig);
  constexpr QFileDevice::Permissions DroitsGroupe = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                    QFileDevice::ExeGroup;
  // All three group bits are needed: 2770 has them, while 0750 lacks the writing one and counts as
  // a failure.
  if (!Dossier.isDir() || (Dossier.permissions() & DroitsGroupe) != DroitsGroupe)
    throw Exception(FrameConfigAdminWindows_RS_EchecDroitsDossier_S, {FParam.DossierConfig});
  Poster(Format(FrameConfigAdminWindows_RS_DroitsDossier_S, {FParam.DossierConfig}), GenreInformation);
}

// The helper makes the settings that the request carries the machine's: what the machine holds afterwards tells.
void TFrameConfigAdminWindows::CopierConfigProxySysteme() {
  TypeParamConfigAdminWindows Demande;
  Demande.ChangerConfigHttpSysteme = true;
  Demande.ConfigProxySysteme = FParam.ConfigProxySysteme;
  Demande.ModeSilencieux = true;
  Executer(Demande);
  // Read again from the machine and compared with what was asked: a refusal that did not throw is
  // found here.
  if (!(TypeInfoProxyHttp::GetConfigProxyParDefaut() == FParam.ConfigProxySysteme))
    throw Exception(FrameConfigAdminWindows_RS_EchecConfigProxy);
}

// Reserves the prefix that the request names, or shows the reservation when it already exists. An
// existing one is not an error, so the same request can be made again.
void TFrameConfigAdminWindows::ReserverPrefixeDemande() {
  using enum TypeAffichageConfigAdminWindows;
  if (FAdmin->AccesRefuse()) throw Exception(FrameConfigAdminWindows_RS_AdministrateurRequis);
  TypeReservationUrl Existante;
  Existante.PrefixeUrl = FParam.UrlAReserver;
  // The search starts from the prefix alone and fills in the rest of the reservation, including
  // the decomposed prefix used below.
  if (FAdmin->ChercherReservationParPrefixe(Existante)) {
    SelectionnerReservation(FParam.UrlAReserver);
    if (Existante.PrefixeUrlDecompose.Https) FEdPortTcp->SetValue(Existante.PrefixeUrlDecompose.PortTcp);
    // A plain user gets the read-only notice of InitialiserConfiguration instead, for which the
    // place of the pending message is left free.
    if (FContexte.Administrateur)
      Poster(Format(AdminConfigHttp_RS_DejaReserve_S, {FParam.UrlAReserver}), GenreInformation);
    return;
  }
  if (!FContexte.Administrateur) throw Exception(FrameConfigAdminWindows_RS_ConsultationSeule);
  // Nothing more to do after a success, nor when the tabs are already on screen. Otherwise they
  // are added, which also makes InitialiserConfiguration answer true for a request that had no tab
  // of its own.
  if (ReserverPrefixe(FParam.UrlAReserver) || FParam.Affichages.Contient(cawServeurHttp)) return;
  // The failure is told on the tabs that show the reservations.
  FParam.Affichages.Include(cawServeurHttp);
  AfficherOnglets();
  Actualiser();
}

// Serves both the button and the request. The answer tells whether the reservation was made; the
// failure itself has already been reported.
bool TFrameConfigAdminWindows::ReserverPrefixe(const String& APrefixe) {
  bool Reserve = false;
  try {
    FAdmin->CreerReservation(TypeReservationUrl::De(APrefixe, String::fromUtf16(SddlReservation)));
    Reserve = true;
  } catch (const Exception& E) {
    Signaler(E.Message(), GenreErreur);
  }
  // Run in both cases, before any success message, so the list shows what the machine really
  // holds.
  Actualiser();
  if (!Reserve) return false;
  // Only possible after the reload, which has given the new reservation its row.
  SelectionnerReservation(APrefixe);
  Signaler(Format(FrameConfigAdminWindows_RS_Reserve_S, {APrefixe}), GenreInformation);
  return true;
}

void TFrameConfigAdminWindows::SelectionnerReservation(const String& APrefixe) {
  // The comparison is exact, and without a match the selection is left as it is. The index is that
  // of FReservations, not the rank on screen.
  for (Integer I = 0; I < FReservations.size(); ++I)
    if (FReservations[I].PrefixeUrl == APrefixe) FListeReservations->Selectionner(I);
}

void TFrameConfigAdminWindows::SupprimerReservationSelectionnee() {
  const Integer Ligne = FListeReservations->GetLigneSelectionnee();
  if (Ligne < 0 || Ligne >= FReservations.size()) return;
  // A copy, not a reference: Actualiser empties FReservations before the last message uses the
  // prefix.
  const TypeReservationUrl Reservation = FReservations[Ligne];
  if (PoserQuestion(Format(FrameConfigAdminWindows_RS_ConfirmerSuppressionReservation_S, {Reservation.PrefixeUrl}),
                    FParam.Titre) != mrYes)
    return;
  try {
    FAdmin->SupprimerReservation(Reservation);
    // The list is reloaded before the box opens, here and after a failure, so the user reads the
    // message over the current state.
    Actualiser();
    AfficherInformation(Format(FrameConfigAdminWindows_RS_ReservationSupprimee_S, {Reservation.PrefixeUrl}));
  } catch (const Exception& E) {
    Actualiser();
    AfficherErreur(E.Message(), FParam.Titre);
  }
}

// The editor offers the two rights one by one: "GA" is shown as both, and both are written back as "GA",
// in whichever order the editor wrote them. An inherited-rights flag has no meaning for a reservation.
void TFrameConfigAdminWindows::ModifierDroitsReservationSelectionnee() {
  const Integer Ligne = FListeReservations->GetLigneSelectionnee();
  // The right is tested here too, not just by hiding the button, because the grid's edit action
  // also leads to this method.
  if (!FContexte.Administrateur || Ligne < 0 || Ligne >= FReservations.size()) return;
  const TypeReservationUrl Reservation = FReservations[Ligne];
  String Sddl = Reservation.Sddl;
  // For example "D:(A;;GA;;;BA)" is edited as "D:(A;;GXGW;;;BA)", GX being the right to listen and
  // GW the right to delegate.
  Sddl.replace(u"GA"_s, u"GXGW"_s);
  const QList<TypeDroitAcces> Droits{{DroitEcouter, FrameConfigAdminWindows_RS_DroitEcouter.Chaine()},
                                     {DroitDeleguer, FrameConfigAdminWindows_RS_DroitDeleguer.Chaine()}};
  try {
    // Giving up leaves the reservation untouched, since nothing has been deleted yet.
    if (!EditerSddl(Reservation.PrefixeUrl, Sddl, Droits)) return;
    Sddl.replace(u"GXGW"_s, u"GA"_s);
    Sddl.replace(u"GWGX"_s, u"GA"_s);
    // Cuts the two letters after "D:": "D:AR(A;;GX;;;BU)" becomes "D:(A;;GX;;;BU)".
    if (const qsizetype Position = Sddl.indexOf(u"D:AR"_s); Position >= 0) Sddl.replace(Position, 4, u"D:"_s);
    // The rights are changed by deleting the reservation and creating it again. For a moment the
    // prefix is not reserved, hence the restoration below if the creation fails.
    FAdmin->SupprimerReservation(Reservation);
    try {
      FAdmin->CreerReservation(TypeReservationUrl::De(Reservation.PrefixeUrl, Sddl));
    } catch (const Exception&) {
      // The prefix stays reserved, with the rights it had.
      FAdmin->CreerReservation(Reservation);
      // Passes the first failure on to the outer handler, which shows it. Should the restoration
      // itself fail, its exception is the one shown.
      throw;
    }
  } catch (const Exception& E) {
    Actualiser();
    SelectionnerReservation(Reservation.PrefixeUrl);
    AfficherErreur(E.Message(), FParam.Titre);
    return;
  }
  Actualiser();
  SelectionnerReservation(Reservation.PrefixeUrl);
}

// Keeps the form in step with its three boxes: the host field follows its box, and the button
// follows the number of boxes checked.
void TFrameConfigAdminWindows::SurChangementTypesLiaisons() {
  FEdHote->SetEnabled(FCbHote->GetChecked() && FContexte.Administrateur);
  const Integer Cochees = Integer(FCbHote->GetChecked()) + Integer(FCbDefautIpV4->GetChecked()) +
                          Integer(FCbDefautIpV6->GetChecked());
  // One box gives the singular caption; two or three, but also none, give the plural, and with
  // none the button is disabled just below.
  FBtnCreerLiaisons->SetCaption(Cochees == 1 ? FrameConfigAdminWindows_RS_CreerLiaison.Chaine()
                                             : FrameConfigAdminWindows_RS_CreerLiaisons.Chaine());
  FBtnCreerLiaisons->SetEnabled(Cochees > 0 && FContexte.Administrateur);
}

// Creates one binding for each checked box, with the same certificate and port. What can be
// refused without touching the machine is checked first; the creations are not undone if a later
// one fails.
void TFrameConfigAdminWindows::CreerLiaisons() {
  Integer Creees = 0;
  try {
    const Word Port = Word(FEdPortTcp->GetValue());
    const String Hote = FEdHote->GetText().trimmed();
    if (FCbHote->GetChecked() && Hote.isEmpty()) throw Exception(FrameConfigAdminWindows_RS_HoteRequis);
    const IRef<ICertificat> Certificat = ChoisirCertificat();
    // No certificate chosen: the user gave up, so there is neither message nor reload.
    if (!Certificat) return;
    // The key is the machine store's, root's: the helper checks it again with the certificate.
    VerifierCertificatServeur(Certificat, true);
    // The part common to the bindings; the lambda below copies it and adds the address, the port
    // and the host.
    TypeLiaisonCertificat Liaison;
    Liaison.EmpreinteCertificat = Certificat->GetEmpreinte(PH_SHA1);
    Liaison.NomMagasin = u"MY"_s;
    Liaison.AppId = AppIdLiaisonsNorvik;
    Liaison.ObjetCertificat = Certificat->GetNomSujet(TypeChaineNom::SimpleName);
    const auto Creer = [&](int AFamille, const char16_t* AAdresse, const String& AHote) {
      TypeLiaisonCertificat Nouvelle = Liaison;
      Nouvelle.MasqueReseau = AdresseSocketDepuisChaine(AFamille, String::fromUtf16(AAdresse));
      // The port sits in a structure of its own for each address family, hence the two setters.
      if (AFamille == AF_INET) SetPortAdresseIPv4(Nouvelle.MasqueReseau, Port);
      if (AFamille == AF_INET6) SetPortAdresseIPv6(Nouvelle.MasqueReseau, Port);
      Nouvelle.Hote = AHote;
      FAdmin->CreerLiaisonCertificat(Nouvelle);
      // Counted only after the creation has succeeded; the number chooses the final message.
      ++Creees;
    };
    if (FCbHote->GetChecked()) {
      // The certificate must bear the host, among its DNS names or as its simple subject name, in
      // any case. As the host binding comes first, a mismatch throws before anything has been
      // created.
      if (!Certificat->GetNomsDns().contains(Hote.toLower(), Qt::CaseInsensitive) &&
          Certificat->GetNomSujet(TypeChaineNom::SimpleName).compare(Hote, Qt::CaseInsensitive) != 0)
        throw Exception(FrameConfigAdminWindows_RS_CertificatHote_S, {Hote});
      // The host's name makes the difference from the default binding below, which uses the same
      // address with an empty host.
      Creer(AF_INET, u"0.0.0.0", Hote.toLower());
    }
    if (FCbDefautIpV4->GetChecked()) Creer(AF_INET, u"0.0.0.0", {});
    if (FCbDefautIpV6->GetChecked()) Creer(AF_INET6, u"::", {});
    Actualiser();
    AfficherInformation(Creees == 1 ? FrameConfigAdminWindows_RS_LiaisonCreee.Chaine()
                                    : FrameConfigAdminWindows_RS_LiaisonsCreees.Chaine());
  } catch (const Exception& E) {
    // With three boxes checked and a failure on the third, the first two bindings remain; the
    // reload shows them behind the error.
    Actualiser();
    AfficherErreur(E.Message(), FParam.Titre);
  }
}

void TFrameConfigAdminWindows::SupprimerLiaisonSelectionnee() {
  const Integer Ligne = FListeLiaisons->GetLigneSelectionnee();
  if (Ligne < 0 || Ligne >= FLiaisons.size()) return;
  // Copied for the same reason as a reservation: the reload empties FLiaisons while the message
  // still needs the subject.
  const TypeLiaisonCertificat Liaison = FLiaisons[Ligne];
  if (PoserQuestion(Format(FrameConfigAdminWindows_RS_ConfirmerSuppressionLiaison_S, {Liaison.ObjetCertificat}),
                    FParam.Titre) != mrYes)
    return;
  try {
    FAdmin->SupprimerLiaisonCertificat(Liaison);
    Actualiser();
    AfficherInformation(Format(FrameConfigAdminWindows_RS_LiaisonSupprimee_S, {Liaison.ObjetCertificat}));
  } catch (const Exception& E) {
    Actualiser();
    AfficherErreur(E.Message(), FParam.Titre);
  }
}

// Shows the certificate behind the selected binding, found by its fingerprint in the machine's
// store, which is read through the helper.
void TFrameConfigAdminWindows::VoirCertificatSelectionne() {
  const Integer Ligne = FListeLiaisons->GetLigneSelectionnee();
  if (Ligne < 0 || Ligne >= FLiaisons.size()) return;
  const TypeLiaisonCertificat& Liaison = FLiaisons[Ligne];
  // A binding that names no store is taken to use "MY".
  const String Magasin = Liaison.NomMagasin.isEmpty() ? u"MY"_s : Liaison.NomMagasin;
  const IRef<IMagasinCertificats> Machine(Creer<TMagasinMachineParAide>(*FAdmin));
  // Only "MY" can be searched this way; another store gives an empty certificate and so the
  // message that names the store and the fingerprint.
  const IRef<ICertificat> Certificat = Magasin == u"MY"_s ? Machine->ChercherParEmpreinte(Liaison.EmpreinteCertificat)
                                                          : IRef<ICertificat>();
  if (!Certificat) {
    AfficherErreur(Format(FrameConfigAdminWindows_RS_CertificatIntrouvable_SS,
                          {EmpreinteEnHexa(Liaison.EmpreinteCertificat), Magasin}),
                   FParam.Titre);
    return;
  }
  AfficherCertificat(*Certificat);
}

void TFrameConfigAdminWindows::ImporterCertificats() {
  const IRef<IMagasinCertificats> Magasin(Creer<TMagasinMachineParAide>(*FAdmin));
  AssistantImportCertificats(FrameConfigAdminWindows_RS_ImportCertificats.Chaine(), *Magasin);
  // The lists are reloaded whatever the wizard did, even if the user gave it up.
  Actualiser();
}

// Reads again what the visible tabs need and refills the three grids. F5, the initialisation and
// the methods that change something end up here.
void TFrameConfigAdminWindows::Actualiser() {
  using enum TypeAffichageConfigAdminWindows;
  // Emptied before the reading: should it throw, the grids still show their old rows with nothing
  // behind them, which is why the handlers check their index against these lists.
  FReservations.clear();
  FLiaisons.clear();
  QList<QStringList> Reservations;
  QList<QStringList> Liaisons;
  QStringList Droits;
  // When the tabs are not shown nothing is asked of the helper, and their grids are filled with
  // empty lists.
  if (FParam.Affichages.Contient(cawServeurHttp)) {
    FReservations = FAdmin->ListerReservationsUrl();
    // The sort comes before the rights are put into words: Droits[I] has to describe
    // FReservations[I], and the rows built below use the same index.
    TAdminConfigHttp::TrierListeReservationsUrl(FReservations);
    Droits =
        TAdminConfigHttp::DroitsEnClair(FReservations, OptionsCommunProduits().serveurhttp.SddlListeReservationsUrl);
    for (Integer I = 0; I < FReservations.size(); ++I)
      Reservations.append({FReservations[I].PrefixeUrl, Droits[I], DansFiltre(FReservations[I]) ? u"1"_s : String()});
    FLiaisons = FAdmin->ListerLiaisonsCertificats();
    for (const TypeLiaisonCertificat& Liaison : FLiaisons)
      Liaisons.append({Liaison.StrHote, Liaison.StrPortTcp, Liaison.ObjetCertificat});
  }
  FListeReservations->SetLignes(Reservations);
  // After SetLignes, because the heights are set by rank and the ranks exist only once the rows
  // are in place.
  DimensionnerReservations(Droits);
  FListeLiaisons->SetLignes(Liaisons);
  ActualiserServices();
}

// Makes each row as high as its rights are long, one text line for each right. ADroits follows the
// order of FReservations, while heights go by place on screen, hence the translation from rank to
// row.
void TFrameConfigAdminWindows::DimensionnerReservations(const QStringList& ADroits) {
  const Integer Titres = FGrilleReservations->GetFixedRows();
  const Integer Hauteur = FGrilleReservations->GetDefaultRowHeight();
  for (Integer Rang = 0; Rang < ADroits.size(); ++Rang) {
    const Integer Ligne = FListeReservations->GetLigneAuRang(Rang);
    if (Ligne < 0 || Ligne >= ADroits.size()) continue;
    // Counts the separators and adds one: two rights parted by one line break make 2 lines, so a
    // row of 20 pixels becomes 40.
    const Integer Lignes = Integer(ADroits[Ligne].count(u"\r\n"_s)) + 1;
    // The title rows come first in the grid: with one of them, rank 0 is grid row 1.
    FGrilleReservations->SetHauteurLigne(Titres + Rang, Hauteur * Lignes);
  }
}

bool TFrameConfigAdminWindows::DansFiltre(const TypeReservationUrl& AReservation) const {
  // Without this test an empty filter would mark each reservation, since any text starts with an
  // empty one. The case counts: the filter "/norvik" matches "/norvik/admin" but not "/Norvik".
  return !FParam.FiltreReservations.isEmpty() &&
         AReservation.PrefixeUrlDecompose.ParamUrl.startsWith(FParam.FiltreReservations, Qt::CaseSensitive);
}

// Reloads the services and puts the selection back. It is kept by identifier, since a row number
// may designate another service after the reload.
void TFrameConfigAdminWindows::ActualiserServices() {
  QStringList Selection;
  // Must come before the clear below: the selected rows are looked up in FServices.
  for (const TypeInfosServiceNT& Service : ServicesSelectionnes())
    Selection.append(Service.Ident);
  FServices.clear();
  QList<QStringList> Lignes;
  if (FParam.Affichages.Contient(TypeAffichageConfigAdminWindows::cawServices) && FContexte.Services)
    FServices = TServiceControlManager::ListerServicesNorvik(*FContexte.Services, {}, {}, true);
  for (const TypeInfosServiceNT& Service : FServices)
    Lignes.append({Service.Titre, Version(Service), Service.LibelleEtat(), Service.LibelleModeDemarrage(),
                   String::number(Service.Etat)});
  FListeServices->SetLignes(Lignes);
  QList<Integer> Rangs;
  // A service that has disappeared simply drops out of the selection.
  for (Integer I = 0; I < FServices.size(); ++I)
    if (Selection.contains(FServices[I].Ident)) Rangs.append(I);
  SelectionnerServices(Rangs);
}

void TFrameConfigAdminWindows::SelectionnerServices(const QList<Integer>& ALignes) {
  QList<Cardinal> Rangs;
  // The list counts its lines from 1: rows 0 and 2 are selected as 1 and 3.
  for (const Integer Ligne : ALignes)
    Rangs.append(Cardinal(Ligne + 1));
  FGrilleServices->GetListe()->SetLignesSelectionnees(Rangs);
  // Called directly, because after a reload the same rows may be selected while their services
  // have changed state.
  MajActionsServices();
}

// Gives copies of the selected services, so the result stays valid when a reload empties
// FServices.
QList<TypeInfosServiceNT> TFrameConfigAdminWindows::ServicesSelectionnes() const {
  QList<TypeInfosServiceNT> Resultat;
  QList<Cardinal> Rangs = FGrilleServices->GetListe()->GetLignesSelectionnees();
  // Sorted to follow the order on screen, in which the services are then acted upon.
  std::sort(Rangs.begin(), Rangs.end());
  for (const Cardinal Rang : Rangs) {
    const Integer Ligne = FListeServices->GetLigneAuRang(Integer(Rang) - 1);
    if (Ligne >= 0 && Ligne < FServices.size()) Resultat.append(FServices[Ligne]);
  }
  return Resultat;
}

// Sets the three actions, their buttons and the property box from the selection. A mixed selection
// can leave several actions enabled, each concerning only the services that suit it.
void TFrameConfigAdminWindows::MajActionsServices() {
  const QList<TypeInfosServiceNT> Selection = ServicesSelectionnes();
  Integer Arretes = 0;
  Integer Lances = 0;
  for (const TypeInfosServiceNT& Service : Selection) {
    // Paused (7) counts as stopped, here and in AgirSurServices: both methods must keep the same
    // rule, or an enabled action would find nothing to do. A service in a pending state is counted
    // on neither side.
    if (Service.Etat == SERVICE_STOPPED || Service.Etat == 7) ++Arretes;
    if (Service.Etat == SERVICE_RUNNING) ++Lances;
  }
  // The buttons show what the actions of the pop-up menu say.
  const auto Regler = [](TAction& AAction, TZvButton& ABouton, Integer ANombre, const TChaineRessource& APlusieurs,
                         const TChaineRessource& AUn) {
    // With two stopped services and one running selected, starting and deleting are enabled in the
    // plural and stopping in the singular.
    AAction.SetEnabled(ANombre > 0);
    AAction.SetCaption(ANombre > 1 ? APlusieurs.Chaine() : AUn.Chaine());
    ABouton.SetEnabled(AAction.GetEnabled());
    ABouton.SetCaption(AAction.GetCaption());
  };
  Regler(*FActionLancer, *FBtnLancer, Arretes, FrameConfigAdminWindows_RS_LancerServices,
         FrameConfigAdminWindows_RS_LancerService);
  Regler(*FActionArreter, *FBtnArreter, Lances, FrameConfigAdminWindows_RS_ArreterServices,
         FrameConfigAdminWindows_RS_ArreterService);
  Regler(*FActionSupprimer, *FBtnSupprimer, Arretes, FrameConfigAdminWindows_RS_SupprimerServices,
         FrameConfigAdminWindows_RS_SupprimerService);
  if (Selection.size() == 1) {
    FEditExecutable->SetText(Selection.first().Executable);
    FLabelContenuDescription->SetCaption(Selection.first().Description);
  } else {
    // With several services selected the field gives their number instead of a path, and the
    // description is emptied.
    FEditExecutable->SetText(Selection.isEmpty()
                                 ? String()
                                 : Format(FrameConfigAdminWindows_RS_ServicesSelectionnes_D, {int(Selection.size())}));
    FLabelContenuDescription->SetCaption(String());
  }
  FEditExecutable->SetEnabled(Selection.size() == 1 && FContexte.Administrateur);
}

void TFrameConfigAdminWindows::LancerServices() { AgirSurServices(SERVICE_RUNNING); }
void TFrameConfigAdminWindows::ArreterServices() { AgirSurServices(SERVICE_STOPPED); }
// The unknown state stands for a deletion in the methods below: a service that is gone has no
// state of its own to ask for.
void TFrameConfigAdminWindows::SupprimerServices() { AgirSurServices(SERVICE_ETAT_INCONNU); }

// Asks for one confirmation, then acts on the selected services one after the other. Those whose
// state does not suit the action are left out beforehand without a word.
void TFrameConfigAdminWindows::AgirSurServices(Cardinal AEtatDemande) {
  QList<TypeInfosServiceNT> Concernes;
  for (const TypeInfosServiceNT& Service : ServicesSelectionnes()) {
    const bool Arrete = Service.Etat == SERVICE_STOPPED || Service.Etat == 7;
    // Starting and deleting both need a stopped or paused service, stopping a running one.
    if (AEtatDemande == SERVICE_RUNNING ? Arrete
                                        : (AEtatDemande == SERVICE_STOPPED ? Service.Etat == SERVICE_RUNNING : Arrete))
      Concernes.append(Service);
  }
  if (Concernes.isEmpty()) return;
  const TChaineRessource& Un = AEtatDemande == SERVICE_RUNNING   ? FrameConfigAdminWindows_RS_DemarrerUn_S
                               : AEtatDemande == SERVICE_STOPPED ? FrameConfigAdminWindows_RS_ArreterUn_S
                                                                 : FrameConfigAdminWindows_RS_SupprimerUn_S;
  const TChaineRessource& Plusieurs = AEtatDemande == SERVICE_RUNNING   ? FrameConfigAdminWindows_RS_DemarrerPlusieurs
                                      : AEtatDemande == SERVICE_STOPPED ? FrameConfigAdminWindows_RS_ArreterPlusieurs
                                                                        : FrameConfigAdminWindows_RS_SupprimerPlusieurs;
  const String Question = Concernes.size() == 1 ? Format(Un, {Concernes.first().Titre}) : Plusieurs.Chaine();
  if (PoserQuestion(Question, FParam.Titre) != mrYes) return;
  // The first failure, already reported by DemanderEtatService, ends the series and the remaining
  // services are not touched. Each step reloads the page's lists, which the copies in Concernes do
  // not feel.
  for (const TypeInfosServiceNT& Service : Concernes)
    if (!ChangerEtatService(Service, AEtatDemande)) break;
}

bool TFrameConfigAdminWindows::ChangerEtatService(const TypeInfosServiceNT& AService, Cardinal AEtatDemande) {
  using enum TypeGenreActionServiceWindows;
  TypeParamConfigAdminWindows Demande;
  Demande.ModeSilencieux = true;
  // For an existing service the name is enough; the rest of the definition stays at its defaults.
  Demande.ServiceWindows.Definition.Nom = AService.Ident;
  Demande.ServiceWindows.Action = AEtatDemande == SERVICE_RUNNING   ? GASW_Demarrage
                                  : AEtatDemande == SERVICE_STOPPED ? GASW_Arret
                                                                    : GASW_Suppression;
  return DemanderEtatService(Demande, AService.Titre, AEtatDemande);
}

// The helper only asks: the service takes its time to get there, which this process follows, and the
// state reached is the verdict, whatever the helper said.
bool TFrameConfigAdminWindows::DemanderEtatService(const TypeParamConfigAdminWindows& ADemande, const String& ATitre,
                                                   Cardinal AEtatDemande) {
  const String& Nom = ADemande.ServiceWindows.Definition.Nom;
  Cardinal EtatObtenu = SERVICE_ETAT_INCONNU;
  Cardinal CodeSortie = 0;
  String Erreur;
  try {
    Executer(ADemande);
    // A deletion has nothing to follow. For the other two the service must exist, or the following
    // would ask about an unknown name.
    if (AEtatDemande != SERVICE_ETAT_INCONNU && FContexte.Services &&
        TServiceControlManager::ServiceNTEstInstalle(*FContexte.Services, Nom)) {
      // Following needs the waiting object given at the initialisation. Without it, the single
      // reading below decides, even if the service is still on its way.
      if (FAttente)
        TServiceControlManager::ChangerEtatServiceNT(*FContexte.Services, Nom, EtatSuiviSeul, *FAttente, EtatObtenu,
                                                     CodeSortie);
      TypeDefinitionServiceNT Definition;
      TypeEtatServiceNT Etat;
      // This last reading replaces the state and the exit code that the following gave; if it
      // fails, those are kept.
      if (FContexte.Services->LireServiceNT(Nom, Definition, Etat)) {
        EtatObtenu = Etat.Etat;
        CodeSortie = Etat.CodeSortie;
      }
    }
  } catch (const Exception& E) {
    // Kept rather than passed on, so that the lists are reloaded and the failure is told with the
    // service's title.
    Erreur = E.Message();
  }
  const bool Installe = FContexte.Services && TServiceControlManager::ServiceNTEstInstalle(*FContexte.Services, Nom);
  Actualiser();
  // A deletion succeeds when the service is no longer installed; a start, when it is installed and
  // its state is SERVICE_RUNNING. An exception makes a failure of it whatever state was reached.
  const bool Reussi = Erreur.isEmpty() &&
                      (AEtatDemande == SERVICE_ETAT_INCONNU ? !Installe : Installe && EtatObtenu == AEtatDemande);
  if (Reussi) return true;
  // A service that refuses to run tells why by its exit code. This only explains a failed start,
  // so other requests do not look at it.
  const auto Raison = [&](TypeRaisonArretServiceNT ARaison) {
    return AEtatDemande == SERVICE_RUNNING && CodeSortie == CodesSortieRaisonArret[size_t(ARaison)];
  };
  String Texte = Format(FrameConfigAdminWindows_RS_OperationEchouee_S, {ATitre});
  // The explanations go by priority: the error's own text, then a service still on its way, which
  // is late rather than failed, then a known stop reason, and otherwise the general text alone.
  if (!Erreur.isEmpty())
    Texte += u"\r\n"_s + Erreur;
  else if (EtatObtenu == SERVICE_START_PENDING || EtatObtenu == SERVICE_STOP_PENDING || EtatObtenu == 5 ||
           EtatObtenu == 6)
    Texte = Format(FrameConfigAdminWindows_RS_Tarde_S, {ATitre});
  else if (Raison(TypeRaisonArretServiceNT::RA_MiseAJour))
    Texte = Format(FrameConfigAdminWindows_RS_MiseAJour_S, {ATitre});
  else if (Raison(TypeRaisonArretServiceNT::RA_TropInstancesLancees))
    Texte = FrameConfigAdminWindows_RS_TropInstances.Chaine();
  else if (Raison(TypeRaisonArretServiceNT::RA_ServeurMemeContexteExecution))
    Texte = FrameConfigAdminWindows_RS_MemeLigneCommande.Chaine();
  // During the initialisation this text is posted first, so the general one that
  // ExecuterServiceWindows posts after a failure is dropped in its favour.
  Signaler(Texte, GenreInformation);
  return false;
}

// Made by this request: not there before, there after.
bool TFrameConfigAdminWindows::CreerService(const TypeParamConfigAdminWindows& ADemande) {
  const String& Nom = ADemande.ServiceWindows.Definition.Nom;
  // A service that is already there gives false without a request, so its definition is not
  // replaced.
  if (!FContexte.Services || TServiceControlManager::ServiceNTEstInstalle(*FContexte.Services, Nom)) return false;
  try {
    Executer(ADemande);
  } catch (const Exception&) {
    // The reason is not kept: the caller only learns that the creation failed and posts its
    // general message.
    return false;
  }
  return TServiceControlManager::ServiceNTEstInstalle(*FContexte.Services, Nom);
}

// Undone by this request: there before, gone after.
bool TFrameConfigAdminWindows::SupprimerService(const TypeParamConfigAdminWindows& ADemande) {
  const String& Nom = ADemande.ServiceWindows.Definition.Nom;
  // Nothing to remove also counts as a failure, and the helper is not called for it.
  if (!FContexte.Services || !TServiceControlManager::ServiceNTEstInstalle(*FContexte.Services, Nom)) return false;
  try {
    Executer(ADemande);
  } catch (const Exception&) {
    return false;
  }
  return !TServiceControlManager::ServiceNTEstInstalle(*FContexte.Services, Nom);
}

// The lines of the bulk deletion's report, by the state each service is left in.
String TFrameConfigAdminWindows::SupprimerServicesNorvik(const TypeParamConfigAdminWindows& ADemande) {
  // Listed before the request, because a deleted service can no longer be found afterwards.
  // Without a backend the list is empty, so the loop below does not reach the null pointer.
  const QList<TypeInfosServiceNT> Avant =
      FContexte.Services ? TServiceControlManager::ListerServicesNorvik(*FContexte.Services,
                                                                        ADemande.ServiceWindows.CritereTitre, {}, false)
                         : QList<TypeInfosServiceNT>();
  try {
    Executer(ADemande);
  } catch (const Exception&) {
    // The report tells what became of each service.
  }
  QStringList Rapport;
  for (const TypeInfosServiceNT& Service : Avant) {
    // Each service's present state is asked again by its identifier and gives its line of the
    // report; an empty line is left out.
    const String Ligne = TServiceControlManager::LigneApresSuppression(
        TServiceControlManager::EtatDuServiceNT(*FContexte.Services, Service.Ident), Service.Titre);
    if (!Ligne.isEmpty()) Rapport.append(Ligne);
  }
  return Rapport.join(u"\r\n"_s);
}

// Carries out the request's service action and posts one message about it. The page follows and
// checks the outcome itself, so the request passed on is always marked silent.
void TFrameConfigAdminWindows::ExecuterServiceWindows() {
  using enum TypeGenreActionServiceWindows;
  const TypeParamGestionServiceWindows& Service = FParam.ServiceWindows;
  TypeParamConfigAdminWindows Demande;
  Demande.ModeSilencieux = true;
  Demande.ServiceWindows = Service;
  const String& Nom = Service.Definition.Nom;
  // The messages name the service by its title, or by its name when the request gives none.
  const String Titre = Service.Definition.Titre.isEmpty() ? Nom : Service.Definition.Titre;
  bool Reussi = false;
  String Reussite;
  switch (Service.Action) {
  case GASW_Creation:
  case GASW_CreationDemarrage:
    Reussite = Format(FrameConfigAdminWindows_RS_ServiceInstalle_S, {Service.NomApplication});
    if (Service.Action == GASW_CreationDemarrage) {
      // Creation and start go as two requests, so that each can be checked on the machine before
      // the next.
      Demande.ServiceWindows.Action = GASW_Creation;
      Reussi = CreerService(Demande);
      Demande.ServiceWindows.Action = GASW_Demarrage;
      // The start is not asked for when the creation failed, which includes a service that was
      // already installed.
      Reussi = Reussi && DemanderEtatService(Demande, Titre, SERVICE_RUNNING);
      break;
    }
    Reussi = CreerService(Demande);
    break;
  case GASW_Suppression:
    Reussite = Format(FrameConfigAdminWindows_RS_ServiceDesinstalle_S, {Service.NomApplication});
    Reussi = SupprimerService(Demande);
    break;
  case GASW_SuppressionServicesWindowsNorvik:
    Reussite = SupprimerServicesNorvik(Demande);
    // Counted as a success even if services remain: the report, which serves as the message, says
    // what became of them. An empty report shows nothing.
    Reussi = true;
    break;
  case GASW_Demarrage:
  case GASW_Arret: {
    TypeInfosServiceNT Infos;
    // The request of a start or stop may carry the name alone: the title is looked up on the
    // machine, and the name stays if nothing better is found.
    Infos.Titre = Nom;
    // An unknown service fails as the helper would refuse it.
    if (FContexte.Services) TServiceControlManager::GetInfosServiceNT(*FContexte.Services, Nom, Infos, false);
    // Reussite stays empty for these two actions, so their success shows no message; the state in
    // the list tells it.
    Reussi = DemanderEtatService(Demande, Infos.Titre.isEmpty() ? Nom : Infos.Titre,
                                 Service.Action == GASW_Demarrage ? SERVICE_RUNNING : SERVICE_STOPPED);
    break;
  }
  case GASW_Aucune: break;
  }
  Actualiser();
  // Silences the messages of this method only; the lists have been reloaded before.
  if (FParam.ModeSilencieux) return;
  if (!Reussi)
    Poster(FrameConfigAdminWindows_RS_Renouveler.Chaine(), GenreInformation);
  else if (!Reussite.isEmpty() && !FParam.SansMessageReussite)
    Poster(Reussite, GenreInformation);
}

// Warns before closing when the requested https prefix is reserved but its port fails the
// certificate check. In the other cases the page closes without a question.
bool TFrameConfigAdminWindows::PeutFermer() {
  if (!FContexte.Administrateur || FParam.UrlAReserver.isEmpty()) return true;
  TypeReservationUrl Reservation;
  Reservation.PrefixeUrl = FParam.UrlAReserver;
  // The reservation was not made or has been deleted, or it is plain http: there is no certificate
  // binding to look for.
  if (!FAdmin->ChercherReservationParPrefixe(Reservation) || !Reservation.PrefixeUrlDecompose.Https) return true;
  try {
    // Signals a problem by throwing. Its message becomes the first line of the question, and
    // answering yes closes the page all the same.
    FAdmin->VerifierLiaisonsCertificatsAveclePort(Reservation.PrefixeUrlDecompose.PortTcp);
    return true;
  } catch (const Exception& E) {
    if (PoserQuestion(E.Message() + u"\r\n"_s + FrameConfigAdminWindows_RS_FermerMalgreTout.Chaine(), FParam.Titre) ==
        mrYes)
      return true;
  }
  FEdPortTcp->SetValue(Reservation.PrefixeUrlDecompose.PortTcp);
  FOnglets->SetActivePage(FOngletLiaisons);
  return false;
}
