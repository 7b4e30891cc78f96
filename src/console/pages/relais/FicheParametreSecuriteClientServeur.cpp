/*
 * Lets an administrator see and change the connection security of a server: a level from 1 to 4, a
 * rule that forbids or controls all addresses, lists of address blocks, a panel of connections and
 * a security journal. A change made in the controls goes through Signaler to
 * SurModificationDonnees, which sends the whole set of settings, then Charger reads the server
 * again and MettreAJourAffichage redraws. FEditionBlocs holds the blocks by kind, and the second
 * list shows one kind or another depending on the rule. FSignaler gates the sending, so that
 * filling the controls from the server is not taken for a change by the user. The derived page
 * adds the subscription to an administered entity's refreshes.
 */
#include "console/pages/relais/FicheParametreSecuriteClientServeur.h"

#include "console/adressesip/ListeBlocsIp.h"
#include "console/journaux/FrameJournalEvenements.h"
#include "console/journaux/SourceJournalEvenementsServeur.h"
#include "console/pages/relais/FrameCP_PanneauControleSecuriteClientServeur.h"
#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "serveurs/relais/GestionCacheParametresSecurite.h"
#include "application/I_MessageSimple.h"

namespace {

using TypeListe = TypeParametreSecuriteClientServeur;

// Blue-green-red values, so the low byte is the red: 0x0000FF is red and 0xFF0000 is blue.
constexpr TColor Rouge = 0x0000FF;
constexpr TColor Vert = 0x008000;
constexpr TColor Bleu = 0xFF0000;
constexpr TColor Noir = 0x000000;

// The style set is replaced, not merged: whatever the label had before, it ends up either bold
// alone or with no style at all.
void Gras(TZvLabel* ALabel, bool AGras) {
  TFont Police = ALabel->Font();
  Police.SetStyle(AGras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
  ALabel->SetFont(Police);
}

void Couleur(TZvLabel* ALabel, TColor ACouleur) {
  TFont Police = ALabel->Font();
  Police.SetColor(ACouleur);
  ALabel->SetFont(Police);
}

// The three lines that describe each level, 1 to 4.
std::array<String, 3> TextesNiveau(Integer ANiveau) {
  // The space is added here because a blocking text follows on the same line in levels 2 to 4;
  // Limitation gets its own from the suffix, as in " (200)".
  const String Protection = ParametresSecurite_RS_Protection.Chaine() + u' ';
  const String Limitation = ParametresSecurite_RS_Limitation.Chaine();
  switch (ANiveau) {
  case 2:
    return {Protection + ParametresSecurite_RS_Blocage1m5.Chaine(), ParametresSecurite_RS_Journalisation30.Chaine(),
            Limitation + u" (200)"_s};
  case 3:
    return {Protection + ParametresSecurite_RS_Blocage1m3.Chaine(), ParametresSecurite_RS_Journalisation30.Chaine(),
            Limitation + u" (100)"_s};
  case 4:
    return {Protection + ParametresSecurite_RS_Blocage5m3.Chaine(), ParametresSecurite_RS_Journalisation10.Chaine(),
            Limitation + u" (50)"_s};
  // Level 1 comes here, as would a number outside 2 to 4: no protection, no logging, no limit.
  default:
    return {ParametresSecurite_RS_AucuneProtection.Chaine(), ParametresSecurite_RS_AucuneJournalisation.Chaine(),
            ParametresSecurite_RS_AucuneLimitation.Chaine()};
  }
}

}  // namespace

// ACache may be null: the page is then built in full and shows the defaults of Charger. The lists
// must be configured before the first MettreAJourAffichage, which goes through both of them.
TFicheParametreSecuriteClientServeur::TFicheParametreSecuriteClientServeur(TComponent* AOwner,
                                                                           TGestionCacheParametresSecurite* ACache,
                                                                           const String& AIdentifiantAide)
    : TComposantImplemente(AOwner),
      FCache(ACache),
      FPanelTitre(new TZvPanelTitre(this)),
      FPageControl(new TZvPageControl(this)),
      FTrackBar(new TZvTrackBar(this)),
      FLabelsNiveaux{new TZvLabel(this), new TZvLabel(this), new TZvLabel(this), new TZvLabel(this)},
      FLabelTitreNiveau(new TZvLabel(this)),
      FLabelsDescription{new TZvLabel(this), new TZvLabel(this), new TZvLabel(this)},
      FPanelNiveau(new TZvSkinPanel(this)),
      FRadioInterdire(new TZvRadioButton(this)),
      FRadioControler(new TZvRadioButton(this)),
      FLabelInfoMode(new TZvLabel(this)),
      FLabelAvertissement(new TZvLabel(this)),
      FLabelControlees(new TZvLabel(this)),
      FLabelInfoControlees(new TZvLabel(this)),
      FListePrivilegiees(new TZvSkinListe(this)),
      FListeSeconde(new TZvSkinListe(this)),
      FPanneauControle(new TFrameCP_PanneauControleSecuriteClientServeur(this)),
      FFrameJournal(new TFrameJournalDesEvenements(this)) {
  SetName(u"FicheParametreSecuriteClientServeur"_s);
  FPanelTitre->SetParent(this);
  FPanelTitre->SetAlign(TAlign::alTop);
  FPanelTitre->SetCaption(u' ' + ParametresSecurite_RS_Titre.Chaine());
  FPageControl->SetParent(this);
  FPageControl->SetAlign(TAlign::alClient);
  std::array<TTabSheet*, 3> Onglets{};
  const std::array<const TChaineRessource*, 3> Titres{&ParametresSecurite_RS_GestionAdresses,
                                                      &ParametresSecurite_RS_VoirConnexions,
                                                      &ParametresSecurite_RS_JournalSecurite};
  for (size_t I = 0; I < Onglets.size(); ++I) {
    Onglets[I] = new TTabSheet(this);
    Onglets[I]->SetPageControl(FPageControl);
    Onglets[I]->SetCaption(Titres[I]->Chaine());
  }
  // The handler passes the index of the tab now active; ChoisirOnglet relies on the order of
  // Titres, 0 for the addresses, 1 for the connections and 2 for the journal.
  FPageControl->OnChange = [this](TObject*) { ChoisirOnglet(FPageControl->GetActivePageIndex()); };

  // First tab, top to bottom: the level, the rule, the two lists side by side.
  TTabSheet* const Adresses = Onglets[0];
  TZvCustomSkinPanel* const Niveau = FPanelNiveau;
  Niveau->SetParent(Adresses);
  Niveau->SetAlign(TAlign::alTop);
  Niveau->SetHeight(AdapterDPIEcran(120));
  auto* const TitreNiveau = new TZvLabel(this);
  TitreNiveau->SetParent(Niveau);
  TitreNiveau->SetBounds(AdapterDPIEcran(6), AdapterDPIEcran(4), AdapterDPIEcran(400), AdapterDPIEcran(16));
  TitreNiveau->SetCaption(ParametresSecurite_RS_NiveauControle.Chaine());
  FTrackBar->SetParent(Niveau);
  FTrackBar->SetBounds(AdapterDPIEcran(6), AdapterDPIEcran(24), AdapterDPIEcran(240), AdapterDPIEcran(30));
  FTrackBar->SetMin(1);
  FTrackBar->SetMax(4);
  FTrackBar->SetPageSize(1);
  // Every change of the slider, by mouse or by keyboard, is sent.
  FTrackBar->OnChange = [this](TObject*) { ChangerNiveau(FTrackBar->GetPosition()); };
  const std::array<const TChaineRessource*, 4> Niveaux{&ParametresSecurite_RS_Desactive, &ParametresSecurite_RS_Faible,
                                                       &ParametresSecurite_RS_Moyen, &ParametresSecurite_RS_Eleve};
  for (size_t I = 0; I < FLabelsNiveaux.size(); ++I) {
    FLabelsNiveaux[I]->SetParent(Niveau);
    // Steps of 70 with a width of 68 leave a gap of 2. Before scaling, the labels start at 6, 76,
    // 146 and 216, so the last ends at 284, clear of the descriptions that start at 300.
    FLabelsNiveaux[I]->SetBounds(AdapterDPIEcran(6 + 70 * Integer(I)), AdapterDPIEcran(56), AdapterDPIEcran(68),
                                 AdapterDPIEcran(16));
    FLabelsNiveaux[I]->SetCaption(Niveaux[I]->Chaine());
  }
  FLabelTitreNiveau->SetParent(Niveau);
  FLabelTitreNiveau->SetBounds(AdapterDPIEcran(300), AdapterDPIEcran(24), AdapterDPIEcran(400), AdapterDPIEcran(16));
  Gras(FLabelTitreNiveau, true);
  for (TZvLabel* const Description : FLabelsDescription) {
    Description->SetParent(Niveau);
    Description->SetWordWrap(true);
  }
  // The descriptions wrap to the panel's width, so a new width can change their heights and the
  // panel's own.
  Niveau->OnResize = [this](TObject*) { DisposerDescriptions(); };

  auto* const Regle = new TZvSkinPanel(this);
  Regle->SetParent(Adresses);
  Regle->SetAlign(TAlign::alTop);
  Regle->SetHeight(AdapterDPIEcran(70));
  FRadioInterdire->SetParent(Regle);
  FRadioInterdire->SetBounds(AdapterDPIEcran(6), AdapterDPIEcran(4), AdapterDPIEcran(240), AdapterDPIEcran(18));
  FRadioInterdire->SetCaption(ParametresSecurite_RS_InterdireTout.Chaine());
  FRadioControler->SetParent(Regle);
  FRadioControler->SetBounds(AdapterDPIEcran(256), AdapterDPIEcran(4), AdapterDPIEcran(240), AdapterDPIEcran(18));
  FRadioControler->SetCaption(ParametresSecurite_RS_ControlerTout.Chaine());
  // A click and the keyboard both change the rule: each is sent.
  FRadioInterdire->OnClick = [this](TObject*) { ChoisirRegle(false); };
  FRadioControler->OnClick = [this](TObject*) { ChoisirRegle(true); };
  FLabelInfoMode->SetParent(Regle);
  FLabelInfoMode->SetBounds(AdapterDPIEcran(6), AdapterDPIEcran(26), AdapterDPIEcran(900), AdapterDPIEcran(16));
  FLabelAvertissement->SetParent(Regle);
  FLabelAvertissement->SetBounds(AdapterDPIEcran(6), AdapterDPIEcran(46), AdapterDPIEcran(900), AdapterDPIEcran(16));
  FLabelAvertissement->SetCaption(ParametresSecurite_RS_Incoherent.Chaine());
  Couleur(FLabelAvertissement, Rouge);
  FLabelAvertissement->SetVisible(false);

  auto* const Listes = new TZvSkinPanel(this);
  Listes->SetParent(Adresses);
  Listes->SetAlign(TAlign::alClient);
  auto* const PanelPrivilegiees = new TZvSkinPanel(this);
  PanelPrivilegiees->SetParent(Listes);
  PanelPrivilegiees->SetAlign(TAlign::alLeft);
  PanelPrivilegiees->SetWidth(AdapterDPIEcran(300));
  auto* const PanelSeconde = new TZvSkinPanel(this);
  PanelSeconde->SetParent(Listes);
  PanelSeconde->SetAlign(TAlign::alClient);
  // Keeps the two lists at equal widths: the left panel takes half and the right one, aligned to
  // the client area, the rest. The pointers are captured by value because the local variables are
  // gone when the event comes.
  Listes->OnResize = [Listes, PanelPrivilegiees](TObject*) { PanelPrivilegiees->SetWidth(Listes->Width() / 2); };
  auto* const LabelPrivilegiees = new TZvLabel(this);
  auto* const InfoPrivilegiees = new TZvLabel(this);
  LabelPrivilegiees->SetCaption(ParametresSecurite_RS_Privilegiees.Chaine());
  InfoPrivilegiees->SetCaption(ParametresSecurite_RS_InfoPrivilegiees.Chaine());
  // Both columns get the same layout, with a bold title and an explanation above a list that fills
  // what is left. The texts of the second column are not set here, since they depend on the rule
  // and come from MettreAJourAffichage.
  for (const auto& [Panel, Label, Info, Liste] :
       {std::tuple{PanelPrivilegiees, LabelPrivilegiees, InfoPrivilegiees, FListePrivilegiees},
        std::tuple{PanelSeconde, FLabelControlees, FLabelInfoControlees, FListeSeconde}}) {
    for (TControl* const Controle : std::initializer_list<TControl*>{Label, Info, Liste}) {
      Controle->SetParent(Panel);
      Controle->SetAlign(Controle == Liste ? TAlign::alClient : TAlign::alTop);
      Controle->SetAlignWithMargins(true);
    }
    Gras(Label, true);
    ConfigurerListe(Liste);
  }

  FPanneauControle->SetParent(Onglets[1]);
  FPanneauControle->SetAlign(TAlign::alClient);
  FPanneauControle->FSurRafraichir = [this](TObject*) {
    if (FCache) FPanneauControle->Charger(*FCache);
  };
  FPanneauControle->FSurViderListeIPSuspendues = [this](TObject*) {
    if (FCache) FCache->EffacerBlackList();
  };
  FFrameJournal->SetParent(Onglets[2]);
  FFrameJournal->SetAlign(TAlign::alClient);
  // A local copy lets the function below capture the pointer alone and not the page. It asks the
  // cache for the server's interlocutor when it is called, and returns an empty reference without
  // a cache.
  TGestionCacheParametresSecurite* const Cache = FCache;
  FFrameJournal->Initialiser(Creer<TSourceJournalEvenementsServeur>([Cache] {
                               IRef<IInterlocuteur> Interlocuteur;
                               if (Cache) Cache->GetInterlocuteurServeur(Interlocuteur);
                               return Interlocuteur;
                             }),
                             {u"SECURITE"_s});

  FPageControl->SetActivePageIndex(0);
  AfficherNiveau(3);
  // Charger sets the data and the rule, then MettreAJourAffichage draws from them; the reverse
  // order would draw the lists before their blocks are read.
  Charger();
  MettreAJourAffichage();
  // Sending is opened only now that the controls hold the server's values; opened earlier, the
  // first fill could be sent back as a change.
  FSignaler = true;
  FPanelTitre->SetIdentifiantAide(AIdentifiantAide);
}

TFicheParametreSecuriteClientServeur::~TFicheParametreSecuriteClientServeur() = default;

// Links a list control to its blocks, its colour and its editing. The functions call GenreListe
// each time they run rather than keeping its result, so the second list follows a change of rule
// without being configured again. Slot 0 of FListesBlocs is the privileged list, slot 1 the
// second.
void TFicheParametreSecuriteClientServeur::ConfigurerListe(TZvSkinListe* AListe) {
  FListesBlocs[AListe == FListePrivilegiees ? 0 : 1] = std::make_unique<TListeBlocsIp>(
      *AListe, [this, AListe]() -> const TypeEditionBlocsIp& { return FEditionBlocs[size_t(GenreListe(AListe))]; },
      [this, AListe] {
        // Blue for privileged, red for forbidden, and green for the remaining kind, the controlled
        // addresses.
        switch (GenreListe(AListe)) {
        case TypeListe::ParametreSecurite_AdressePrivilegiee: return Bleu;
        case TypeListe::ParametreSecurite_AdresseInterdite: return Rouge;
        default: return Vert;
        }
      },
      [this, AListe](Integer ALigne) { return EditerBloc(GenreListe(AListe), ALigne); });
  AListe->SurCreation = [this](TObject*) {
    Signaler();
    return false;
  };
  AListe->SurSuppression = [this, AListe](TObject*) {
    // The block is read before the selection is cleared, as it comes from that selection; a
    // negative value means that there is nothing to delete.
    const Integer Bloc = FListesBlocs[AListe == FListePrivilegiees ? 0 : 1]->GetBlocSelectionne();
    if (Bloc < 0) return;
    // Cleared before the deletion, which shortens the list and reloads it: a selection kept would
    // point at another block or past the end.
    AListe->GetListe()->SetLignesSelectionnees({});
    SupprimerBloc(GenreListe(AListe), Bloc);
  };
}

TypeParametreSecuriteClientServeur TFicheParametreSecuriteClientServeur::GenreListe(const TZvSkinListe* AListe) const {
  return AListe == FListePrivilegiees ? TypeListe::ParametreSecurite_AdressePrivilegiee : GetGenreSecondeListe();
}

// Under the control-all rule the second list holds the exceptions that are forbidden; under
// forbid-all, those that are let in under control. The kind not shown stays in FEditionBlocs and
// is still sent with the others.
TypeParametreSecuriteClientServeur TFicheParametreSecuriteClientServeur::GetGenreSecondeListe() const {
  return FRadioControler->GetChecked() ? TypeListe::ParametreSecurite_AdresseInterdite
                                       : TypeListe::ParametreSecurite_AdresseControlee;
}

// The reference is to the page's own data, whose contents the next Charger replaces. The value of
// AListe serves as the index, so it must lie within FEditionBlocs.
const TypeEditionBlocsIp& TFicheParametreSecuriteClientServeur::GetEdition(
    TypeParametreSecuriteClientServeur AListe) const {
  return FEditionBlocs[size_t(AListe)];
}

Integer TFicheParametreSecuriteClientServeur::GetNiveau() const { return FTrackBar->GetPosition(); }

bool TFicheParametreSecuriteClientServeur::GetControlerTout() const { return FRadioControler->GetChecked(); }

// Skipped during an entry, because Charger would replace the blocks and settings the user is
// working on. A skipped pass is not kept for later: the page waits for the next call.
void TFicheParametreSecuriteClientServeur::Actualiser() {
  if (TSingletonGestionSaisies::EstEnSaisie()) return;
  Charger();
  MettreAJourAffichage();
}

// Fills the data and the controls of the level and rule, but does not redraw the lists, the rule's
// texts or the warning: callers follow it with MettreAJourAffichage.
void TFicheParametreSecuriteClientServeur::Charger() {
  // Without the service, or from a server lost while it answers, the page shows no setting of the server: no
  // block, level 0, no box ticked, the rule forbid-all.
  struct {
    Integer Niveau = 0;
    bool Filtrage = false;
    bool GererParInterdiction = false;
    TypeParametreInterdictionApplication Interdiction;
    TypeBlocsIpBlacklistage Blocs;
    // True by default, so that the inconsistency warning stays hidden when nothing could be read.
    bool Consistant = true;
  } Lus;
  IRef<IServiceSecuriteServeurTCP> Service;
  if (FCache && FCache->GetServiceSecurite(Service)) {
    // The service writes into a copy, which replaces Lus only once the call has returned. If it
    // throws after filling some of the values, the page shows the complete defaults and not a
    // mixture.
    auto Recus = Lus;
    try {
      Service->GetParametres(TSortie<Integer>(Recus.Niveau), TSortie<bool>(Recus.Filtrage),
                             TSortie<bool>(Recus.GererParInterdiction),
                             TSortie<TypeParametreInterdictionApplication>(Recus.Interdiction),
                             TSortie<TypeBlocsIpBlacklistage>(Recus.Blocs), TSortie<bool>(Recus.Consistant));
      Lus = Recus;
    } catch (const Exception&) {
      // The next pass reads again.
    }
  }
  // The same index means the same kind in the received blocks and in FEditionBlocs. The display
  // data are built from the blocks, so they are rebuilt after each replacement.
  for (size_t I = 0; I < FEditionBlocs.size(); ++I) {
    FEditionBlocs[I].BlocsIp = Lus.Blocs[I];
    FEditionBlocs[I].ConstruireDonneesAffichage();
  }
  FConsistant = Lus.Consistant;
  FFiltrageDesApplications = Lus.Filtrage;
  FInterdictionApplication = Lus.Interdiction;
  // Moving the slider can run its OnChange, hence ChangerNiveau and Signaler. With sending left
  // open, a read would cause a write, which itself ends in another read. The former value is put
  // back below, not simply true, so a load made while sending is closed does not open it.
  const bool Signaler = std::exchange(FSignaler, false);
  FTrackBar->SetPosition(Lus.Niveau);
  AfficherNiveau(Lus.Niveau);
  FRadioControler->SetCheckedInterne(Lus.GererParInterdiction);
  FRadioInterdire->SetCheckedInterne(!Lus.GererParInterdiction);
  FSignaler = Signaler;
}

// Reads the rule from the radio button and the warning from FConsistant, so both must be up to
// date before the call. The title and text of the second list change with the rule, together with
// the kind given by GetGenreSecondeListe.
void TFicheParametreSecuriteClientServeur::MettreAJourAffichage() {
  const bool ControlerTout = FRadioControler->GetChecked();
  FLabelInfoMode->SetCaption(ControlerTout ? ParametresSecurite_RS_InfoControler.Chaine()
                                           : ParametresSecurite_RS_InfoInterdire.Chaine());
  FLabelControlees->SetCaption(ControlerTout ? ParametresSecurite_RS_Interdites.Chaine()
                                             : ParametresSecurite_RS_Controlees.Chaine());
  FLabelInfoControlees->SetCaption(ControlerTout ? ParametresSecurite_RS_InfoInterdites.Chaine()
                                                 : ParametresSecurite_RS_InfoControlees.Chaine());
  FLabelAvertissement->SetVisible(!FConsistant);
  MettreAJourNombreLignes();
}

// Both entries are used without a null check: ConfigurerListe must have run for the two lists.
void TFicheParametreSecuriteClientServeur::MettreAJourNombreLignes() {
  for (const std::unique_ptr<TListeBlocsIp>& Liste : FListesBlocs)
    Liste->MettreAJour();
}

// Only changes labels, not the slider or the server. For level 3, Index is 2: the third label
// turns bold, the title is the medium level's and the descriptions are those of TextesNiveau(3),
// with the limit of 100.
void TFicheParametreSecuriteClientServeur::AfficherNiveau(Integer ANiveau) {
  // All four are reset first, since the level shown before is not remembered; otherwise its label
  // would stay bold or red.
  for (TZvLabel* const Label : FLabelsNiveaux) {
    Gras(Label, false);
    Couleur(Label, Noir);
  }
  const std::array<const TChaineRessource*, 4> Noms{
      &ParametresSecurite_RS_Desactive, &ParametresSecurite_RS_NiveauFaible, &ParametresSecurite_RS_NiveauMoyen,
      &ParametresSecurite_RS_NiveauEleve};
  // The clamp keeps the index within the arrays. Level 0, which Charger gives when nothing was
  // read, becomes index 0 and is shown as disabled.
  const Integer Index = std::clamp(ANiveau, 1, 4) - 1;
  FLabelTitreNiveau->SetCaption(Noms[size_t(Index)]->Chaine());
  if (Index == 0) Couleur(FLabelsNiveaux[0], Rouge);
  Gras(FLabelsNiveaux[size_t(Index)], true);
  const std::array<String, 3> Textes = TextesNiveau(Index + 1);
  for (size_t I = 0; I < Textes.size(); ++I)
    FLabelsDescription[I]->SetCaption(u"- "_s + Textes[I]);
  DisposerDescriptions();
}

// Stacks the three descriptions at the right of the slider and fits the panel to them. Unscaled,
// three labels 16 high move Haut from 44 to 62, 80 and 98, and the panel keeps its minimum of 120;
// if each wraps to 32, Haut reaches 146 and the panel grows to 150.
void TFicheParametreSecuriteClientServeur::DisposerDescriptions() {
  const Integer Gauche = AdapterDPIEcran(300);
  // In a narrow panel the subtraction can come close to zero or below; at least 100 units, scaled,
  // are kept so that the text still has a width to wrap in.
  const Integer Largeur = std::max(AdapterDPIEcran(100), FPanelNiveau->ClientWidth() - Gauche - AdapterDPIEcran(6));
  Integer Haut = AdapterDPIEcran(44);
  for (TZvLabel* const Description : FLabelsDescription) {
    // At its width, the label's automatic size wraps its caption and takes the height of its lines.
    Description->SetBounds(Gauche, Haut, Largeur, Description->Height());
    Description->SetAutoSize(true);
    Haut = Description->Top() + Description->Height() + AdapterDPIEcran(2);
  }
  const Integer Hauteur = std::max(AdapterDPIEcran(120), Haut + AdapterDPIEcran(4));
  // Setting the height can raise OnResize, which calls this method again; the test ends that chain
  // once the height is right.
  if (FPanelNiveau->Height() != Hauteur) FPanelNiveau->SetHeight(Hauteur);
}

// The labels follow the slider even while sending is closed; when it is open, the reload after
// sending then shows the level the server has kept.
void TFicheParametreSecuriteClientServeur::ChangerNiveau(Integer ANiveau) {
  AfficherNiveau(ANiveau);
  Signaler();
}

// Both buttons are set before the rest, as the display and the sending read the rule from
// FRadioControler.
void TFicheParametreSecuriteClientServeur::ChoisirRegle(bool AControlerTout) {
  FRadioControler->SetCheckedInterne(AControlerTout);
  FRadioInterdire->SetCheckedInterne(!AControlerTout);
  MettreAJourAffichage();
  Signaler();
}

// A false result from the editor leaves the page and the server as they were. On success the lists
// are redrawn at once, then the whole set is sent and read again.
bool TFicheParametreSecuriteClientServeur::EditerBloc(TypeParametreSecuriteClientServeur AListe, Integer ALigne) {
  if (!FEditionBlocs[size_t(AListe)].EditerBlocIp(nullptr, ALigne)) return false;
  MettreAJourNombreLignes();
  Signaler();
  return true;
}

// ALigne is the block's position within its kind. There is no question here: the deletion is sent
// at once, and the reload brings back the server's list.
void TFicheParametreSecuriteClientServeur::SupprimerBloc(TypeParametreSecuriteClientServeur AListe, Integer ALigne) {
  FEditionBlocs[size_t(AListe)].SupprimerBlocIp(ALigne);
  MettreAJourNombreLignes();
  Signaler();
}

// The one gate between a change in the controls and its sending; it does nothing while Charger
// fills the controls.
void TFicheParametreSecuriteClientServeur::Signaler() {
  if (FSignaler) SurModificationDonnees();
}

// Sends everything the page holds, not just what changed. Without a cache or a service it returns
// before the reload, so the controls keep what the user chose, although it was not sent.
void TFicheParametreSecuriteClientServeur::SurModificationDonnees() {
  IRef<IServiceSecuriteServeurTCP> Service;
  if (!FCache || !FCache->GetServiceSecurite(Service)) return;
  TypeBlocsIpBlacklistage Blocs;
  for (size_t I = 0; I < FEditionBlocs.size(); ++I)
    Blocs[I] = FEditionBlocs[I].BlocsIp;
  try {
    Service->SetBlocsIpBlacklistage(Blocs);
    Service->SetNiveauSecurite(FTrackBar->GetPosition());
    // The application filtering shares this call with the rule. It has no control on this page, so
    // it goes back as Charger last read it, like the application ban below.
    Service->SetOptionsSecurite(FFiltrageDesApplications, FRadioControler->GetChecked());
    Service->SetInterdictionApplication(FInterdictionApplication);
    FCache->Actualiser();
  } catch (const Exception& E) {
    AfficherErreur(E.Message(), String());
  }
  // Done after a failure as well: an exception skips the remaining calls, so only a new read tells
  // which settings the server now has. Charger closes the sending meanwhile, which keeps this from
  // starting over.
  Charger();
  MettreAJourAffichage();
}

void TFicheParametreSecuriteClientServeur::ChoisirOnglet(Integer AIndex) {
  // The help tells of the addresses' tab only.
  if (TZvBoutonTitre* const Aide = FPanelTitre->GetBouton(BoutonAide)) {
    Aide->SetVisible(AIndex == 0);
    FPanelTitre->Realigner();
  }
  // The connections are read when their tab is opened, so they are fresh then and cost nothing
  // while another tab is shown; after that, the panel's refresh reads them again.
  if (AIndex == 1 && FCache) FPanneauControle->Charger(*FCache);
}

// AEntite must not be null: it is used at once to find the cache. The cache itself may be missing,
// which the base page accepts.
TFicheParametreSecuriteClientServeurAS::TFicheParametreSecuriteClientServeurAS(TComponent* AOwner,
                                                                               TEntiteAdministrable* AEntite,
                                                                               const String& AIdentifiantAide)
    : TFicheParametreSecuriteClientServeur(AOwner, AEntite->GetObjet<TGestionCacheParametresSecurite>(),
                                           AIdentifiantAide),
      FEntite(AEntite) {
  // Subscribed in the body, once the base page is fully built, so that a refresh finds its
  // controls and lists ready.
  FEntite->AbonnerActualisation(this, false);
}

// Unsubscribes with the same arguments as the subscription, before the base page is destroyed, so
// that the entity does not call a page that is gone. The entity must therefore outlive the page.
TFicheParametreSecuriteClientServeurAS::~TFicheParametreSecuriteClientServeurAS() {
  FEntite->DesabonnerActualisation(this, false);
}

TControl* TInstanciateurFrameParametreSecuriteClientServeurAS::CreerFrame(TComponent* AOwner) {
  return new TFicheParametreSecuriteClientServeurAS(AOwner, GetEntite(), FIdentifiantAide);
}
