/*
 * Declares the settings panel with its captions, its callbacks and the public pointers through
 * which a host reaches its controls. Display flags live in private fields, or in the visibility of
 * a control where no field exists, and the setters carry them to the controls. Tab flags set
 * before the panel has a parent wait for SetParent, while the two caption providers are shared by
 * all panels. The private builders run once from the constructor; the filling methods belong to
 * Loaded.
 */
#pragma once
// The panel on which a print window of a list gathers the user's print settings: the rows to print, the
// output type and its settings (printer, e-mail, PDF, iCal, postal mail), the page layout (font,
// orientation, margins, header, title, footer), the columns to print and their order, and the buttons
// "Imprimer", "Aperçu", "Fermer". It builds every control in code, each a named component owned by the
// panel, and is a settings surface only: it reads and writes no print option and starts no printing. The
// host finds the controls by name (or through the fields), fills the lists that the panel leaves empty and
// attaches its own reactions; the panel fires only OnDefinirContenuListe and the transfer's events, and
// "Fermer" ends a modal host with mrCancel. Created, then parented (SetParent docks the tabs), then loaded
// (Loaded fills the fonts, sizes and copies and applies the captions). Main thread only.

#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"

#include "noyau/types/TypesTransfertNorvik.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

// The header holds these controls by pointer only, so the names are enough here; a unit that uses
// a control has to include its class.
class TTabSheet;
class TZvButton;
class TZvCheckBox;
class TZvComboBox;
class TZvCustomGroupBox;
class TZvCustomPanelTitre;
class TZvEdit;
class TZvFlatBoutonImage;
class TZvImage;
class TZvLabel;
class TZvNumericEdit;
class TZvPageControl;
class TZvRadioButton;
class TZvSkinListeParametrable;
class TZvSkinTransfert;
// Only named here: the panel keeps it through an interface reference, and the code that calls it
// is in the .cpp.
struct IGestionnaireColonnes;

// Read as a test, not as a caption: AppliquerLibelles changes nothing when this text is empty.
// Here as below, the second string is a key that repeats the constant's name, so the two are to be
// renamed together.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Configuration{
    u"Configuration", u"ZvSkinImprimanteListeDesign_RS_Configuration"};
// Stored without the surrounding spaces, which AppliquerLibelles adds for a group box caption.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_DonneesAImprimer{
    u"Données à imprimer", u"ZvSkinImprimanteListeDesign_RS_DonneesAImprimer"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Selection{u"Sélection",
                                                                           u"ZvSkinImprimanteListeDesign_RS_Selection"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Extraction{
    u"Extraction", u"ZvSkinImprimanteListeDesign_RS_Extraction"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Tout{u"Tout", u"ZvSkinImprimanteListeDesign_RS_Tout"};
// The title in front of the detail; the detail text itself is not a resource and comes from the
// host.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Detail{u"Détail :",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Detail"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_PersonnalisationColonnes{
    u"Personnalisation des colonnes", u"ZvSkinImprimanteListeDesign_RS_PersonnalisationColonnes"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Imprimer{u"Imprimer",
                                                                          u"ZvSkinImprimanteListeDesign_RS_Imprimer"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Apercu{u"Aperçu",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Apercu"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Fermer{u"Fermer",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Fermer"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_GestionParametres{
    u"Gestion des paramètres d'impression", u"ZvSkinImprimanteListeDesign_RS_GestionParametres"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_MiseEnPage{
    u"Mise en page", u"ZvSkinImprimanteListeDesign_RS_MiseEnPage"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Contenu{u"Contenu",
                                                                         u"ZvSkinImprimanteListeDesign_RS_Contenu"};
// Used for the tab only when FournisseurTexteOptions holds no provider.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Options{u"Options",
                                                                         u"ZvSkinImprimanteListeDesign_RS_Options"};
// Used when FournisseurTexteAutresOptions holds no provider. Until the captions are applied, the
// tab carries a slightly different wording set by the constructor.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_AutresOptions{
    u"Autres options", u"ZvSkinImprimanteListeDesign_RS_AutresOptions"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_ParametresEmail{
    u"Paramètres e-mail", u"ZvSkinImprimanteListeDesign_RS_ParametresEmail"};
// SetParent puts these two units in the four size combo boxes, mm first, so index 0 is mm and
// index 1 is px; code that reads the index depends on that order.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Mm{u"mm", u"ZvSkinImprimanteListeDesign_RS_Mm"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Px{u"px", u"ZvSkinImprimanteListeDesign_RS_Px"};
// The output-type group.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_TypeSortie{
    u"Type de sortie :", u"ZvSkinImprimanteListeDesign_RS_TypeSortie"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Imprimante{
    u"Imprimante", u"ZvSkinImprimanteListeDesign_RS_Imprimante"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Email{u"E-mail",
                                                                       u"ZvSkinImprimanteListeDesign_RS_Email"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_PDF{u"PDF", u"ZvSkinImprimanteListeDesign_RS_PDF"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Ical{u"iCal", u"ZvSkinImprimanteListeDesign_RS_Ical"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Maileva{u"Maileva",
                                                                         u"ZvSkinImprimanteListeDesign_RS_Maileva"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Nom{u"Nom :", u"ZvSkinImprimanteListeDesign_RS_Nom"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Aucune{u"Aucune",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Aucune"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Format{u"Format :",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Format"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_NbCopies{u"Nb. de copies :",
                                                                          u"ZvSkinImprimanteListeDesign_RS_NbCopies"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_CopiesTriees{
    u"Copies triées", u"ZvSkinImprimanteListeDesign_RS_CopiesTriees"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_NoirEtBlanc{
    u"Impression en noir et blanc", u"ZvSkinImprimanteListeDesign_RS_NoirEtBlanc"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Lisibilite{
    u"Améliorer la lisibilité", u"ZvSkinImprimanteListeDesign_RS_Lisibilite"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_UnDocumentParRessource{
    u"Un document par ressource", u"ZvSkinImprimanteListeDesign_RS_UnDocumentParRessource"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Joindre{u"Joindre",
                                                                         u"ZvSkinImprimanteListeDesign_RS_Joindre"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_ExtensionPdf{
    u"*.pdf", u"ZvSkinImprimanteListeDesign_RS_ExtensionPdf"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Protege{u"Protégé",
                                                                         u"ZvSkinImprimanteListeDesign_RS_Protege"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_HintProtege{
    u"Empêche toutes modifications du *.pdf", u"ZvSkinImprimanteListeDesign_RS_HintProtege"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Imprimable{
    u"Imprimable", u"ZvSkinImprimanteListeDesign_RS_Imprimable"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_HintImprimable{
    u"Empêche l'impression du *.pdf", u"ZvSkinImprimanteListeDesign_RS_HintImprimable"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_ExtensionMhtml{
    u"*.mhtml", u"ZvSkinImprimanteListeDesign_RS_ExtensionMhtml"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_ApercuCorps{
    u"Aperçu (*.png) dans le corps du mail", u"ZvSkinImprimanteListeDesign_RS_ApercuCorps"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_AjusterEditeur{
    u"Ajuster dans l'éditeur de mail du destinataire s'il le permet", u"ZvSkinImprimanteListeDesign_RS_AjusterEditeur"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_ImprimerExemplaire{
    u"Imprimer un exemplaire", u"ZvSkinImprimanteListeDesign_RS_ImprimerExemplaire"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_TousDestinataires{
    u"A tous les destinataires", u"ZvSkinImprimanteListeDesign_RS_TousDestinataires"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_SansEmail{
    u"Uniquement à ceux qui ne reçoivent pas d'e-mail", u"ZvSkinImprimanteListeDesign_RS_SansEmail"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_A5{u"A5", u"ZvSkinImprimanteListeDesign_RS_A5"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_A4{u"A4", u"ZvSkinImprimanteListeDesign_RS_A4"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_A3{u"A3", u"ZvSkinImprimanteListeDesign_RS_A3"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Personnalise{
    u"Personnalisé", u"ZvSkinImprimanteListeDesign_RS_Personnalise"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_L{u"L :", u"ZvSkinImprimanteListeDesign_RS_L"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_H{u"H :", u"ZvSkinImprimanteListeDesign_RS_H"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_ExtensionIcs{
    u"*.ics (iCal)", u"ZvSkinImprimanteListeDesign_RS_ExtensionIcs"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_AvecFuseau{
    u"Utiliser le fuseau horaire des paramètres système", u"ZvSkinImprimanteListeDesign_RS_AvecFuseau"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_SansFuseau{
    u"Ne pas se référer au fuseau horaire", u"ZvSkinImprimanteListeDesign_RS_SansFuseau"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_UnPdfParRessource{
    u"Un document *.pdf par ressource", u"ZvSkinImprimanteListeDesign_RS_UnPdfParRessource"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_OuvrirDossier{
    u"Ouvrir le dossier à l'issue de la génération", u"ZvSkinImprimanteListeDesign_RS_OuvrirDossier"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_DateDansNom{
    u"Ajouter la date au nom du fichier", u"ZvSkinImprimanteListeDesign_RS_DateDansNom"};
// The page-layout tab.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Police{u"Police",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Police"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_TailleStandard{
    u"Taille standard", u"ZvSkinImprimanteListeDesign_RS_TailleStandard"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Orientation{
    u"Orientation", u"ZvSkinImprimanteListeDesign_RS_Orientation"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Portrait{u"Portrait",
                                                                          u"ZvSkinImprimanteListeDesign_RS_Portrait"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Paysage{u"Paysage",
                                                                         u"ZvSkinImprimanteListeDesign_RS_Paysage"};
// The unit is part of the caption: margins are in centimetres, whereas a custom page size is given
// in mm or px.
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Marges{u"Marges (cm)",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Marges"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Haut{u"Haut :",
                                                                      u"ZvSkinImprimanteListeDesign_RS_Haut"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Bas{u"Bas :", u"ZvSkinImprimanteListeDesign_RS_Bas"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Gauche{u"Gauche :",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Gauche"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Droite{u"Droite :",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Droite"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_EntetePied{
    u"En-tête et pied de page", u"ZvSkinImprimanteListeDesign_RS_EntetePied"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_Entete{u"En-tête",
                                                                        u"ZvSkinImprimanteListeDesign_RS_Entete"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_DateHeure{u"Date et heure",
                                                                           u"ZvSkinImprimanteListeDesign_RS_DateHeure"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_NumeroPage{
    u"Numéro de page", u"ZvSkinImprimanteListeDesign_RS_NumeroPage"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_NomBase{u"Nom de base",
                                                                         u"ZvSkinImprimanteListeDesign_RS_NomBase"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_NomEtablissement{
    u"Nom de l'établissement", u"ZvSkinImprimanteListeDesign_RS_NomEtablissement"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_TitreDePage{
    u"Titre de page :", u"ZvSkinImprimanteListeDesign_RS_TitreDePage"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_ChoixEntete{
    u"Choix en-tête", u"ZvSkinImprimanteListeDesign_RS_ChoixEntete"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_PiedDePage{
    u"Pied de page :", u"ZvSkinImprimanteListeDesign_RS_PiedDePage"};
inline constexpr TChaineRessource ZvSkinImprimanteListeDesign_RS_ChoixPied{u"Choix pied de page",
                                                                           u"ZvSkinImprimanteListeDesign_RS_ChoixPied"};

// The first three values form the initial set and the last must be asked for. A new value also
// needs its own line in SetBoutonsVisible, or it will show nothing.
enum class TypeBouton : Byte { BoutonFermer, BoutonApercu, BoutonImprimer, BoutonFormatImpression };
// Repeats the enumerators for Boost.Describe; one added to the enum but not here would be missing
// from what reflection returns.
BOOST_DESCRIBE_ENUM(TypeBouton, BoutonFermer, BoutonApercu, BoutonImprimer, BoutonFormatImpression)
using TypeBoutons = TypeSet<TypeBouton>;

// A panel component that owns its controls and leaves decisions to its host. The setters may be
// called at any time after construction, but the bounds of the font sizes count only if they are
// set before Loaded.
class TZvSkinImprimanteListeDesign : public TZvCustomSkinPanel {
  NORVIK_CLASSE(TZvSkinImprimanteListeDesign, TZvCustomSkinPanel);

  using TOnClickButton = std::function<void(TObject* ASender, Cardinal ANumeroBouton)>;
  using TOnEvenement = std::function<void(TObject* ASender)>;
  using TOnDefinirContenuListe = std::function<void(TObject* ASender, TZvSkinTransfert* AEdtSelection)>;
  using TSurListeChange = TOnDefinirContenuListe;
  using TSurRequetePassage = std::function<bool(TObject* ASender, TZvSkinTransfert* AEdtSelection, Cardinal AElement)>;
  using TSurAutoriserBouton = std::function<bool(TObject* ASender, TZvSkinTransfert* AEdtSelection)>;
  using TSurClickBouton = std::function<void(TObject* ASender, TZvSkinTransfert* AEdtSelection,
                                             Cardinal ANouvelElementInf, Cardinal ANouvelElementSup)>;
  // Captions of the third and fourth tabs in place of "Options" and "Autres options", when set.
  using TFournisseurTexte = std::function<String()>;
  // Returned by reference so that a caller can assign it. There is one provider for the whole
  // program, not one per panel, and a change shows on a panel at its next AppliquerLibelles.
  static TFournisseurTexte& FournisseurTexteOptions();
  // Shared in the same way, for the fourth tab.
  static TFournisseurTexte& FournisseurTexteAutresOptions();

  // When it returns, the controls exist and can be reached, but the page control has no parent yet
  // and the column lists are empty.
  explicit TZvSkinImprimanteListeDesign(TComponent* AOwner);

  // Docks the page control and shows the tabs by the flags, the first one current.
  void SetParent(TWinControl* AParent) override;
  // Fills the fonts, sizes and copies, lets the host fill the column lists, applies the captions.
  void Loaded() override;
  // Every control's resource caption; nothing when the resource texts are not available.
  virtual void AppliquerLibelles();
  // The height in pixels that the panel needs: the fixed rows and the tallest visible tab.
  Integer GetHauteurIdeale();
  // Works from the present state of the controls. A host that docks its own controls in
  // PanelSousOnglet or PanelSousListe can call it afterwards, since the height of those rows is
  // taken there.
  void ArrangerControles();

  // Null until a list is set; the height and the layout then simply leave it out.
  TZvSkinListeParametrable* GetListeParametrable() const { return FListeParametrable; }
  // The list becomes a child of the panel and its visibility is read at once, so set that first.
  // Passing nullptr only makes the panel forget the list; it does not detach it.
  void SetListeParametrable(TZvSkinListeParametrable* AListe);
  bool GetAvecChoixOrientation() const { return FAvecChoixOrientation; }
  void SetAvecChoixOrientation(bool AValeur);
  bool GetAvecChoixMarges() const { return FAvecChoixMarges; }
  void SetAvecChoixMarges(bool AValeur);
  bool GetAvecChoixPolice() const { return FAvecChoixPolice; }
  void SetAvecChoixPolice(bool AValeur);
  // Gives the stored wish, which starts as true.
  bool GetAvecChoixDonnees() const { return FAvecChoixDonnees; }
  // Shows or hides the whole group of data to print, including the detail row inside it.
  void SetAvecChoixDonnees(bool AValeur);
  // No private field backs this pair, nor the three pairs for the page information below, unlike
  // the flags above.
  bool GetAvecChoixCible() const;
  void SetAvecChoixCible(bool AValeur);
  bool GetAvecChoixInfosPageEntete() const;
  void SetAvecChoixInfosPageEntete(bool AValeur);
  bool GetAvecChoixInfosPageTitreDePage() const;
  void SetAvecChoixInfosPageTitreDePage(bool AValeur);
  bool GetAvecChoixInfosPagePiedDePage() const;
  void SetAvecChoixInfosPagePiedDePage(bool AValeur);
  // Read from the page control itself, so it also reflects a visibility that the host changed
  // directly.
  bool GetAvecOnglets() const;
  // Without tabs, the ideal height falls back to the fixed rows and, when there is one, the
  // visible list.
  void SetAvecOnglets(bool AValeur);
  TypeBoutons GetBoutonsVisible() const { return FBoutonsVisible; }
  // Replaces the whole set and adds nothing to the old one: to show the format button beside the
  // usual three, pass all four. An empty set hides the button row.
  void SetBoutonsVisible(TypeBoutons AValeur);
  // The constructor applies a starting value to this and the next three settings through their
  // setters.
  bool GetAffichageUnDocumentParRessource() const { return FAffichageUnDocumentParRessource; }
  void SetAffichageUnDocumentParRessource(bool AValeur);
  bool GetAffichagePDFUnDocumentParRessource() const { return FAffichagePDFUnDocumentParRessource; }
  void SetAffichagePDFUnDocumentParRessource(bool AValeur);
  bool GetAffichageEmailApercuDansLeCorpsDuMail() const { return FAffichageEmailApercuDansLeCorpsDuMail; }
  void SetAffichageEmailApercuDansLeCorpsDuMail(bool AValeur);
  bool GetAffichageAdapterLisibiliteNoirEtBlanc() const { return FAffichageAdapterLisibiliteNoirEtBlanc; }
  void SetAffichageAdapterLisibiliteNoirEtBlanc(bool AValeur);
  // This tab and the two that follow start hidden; a host that wants one has to ask for it.
  bool GetContenuAffichage() const { return FContenuAffichage; }
  // Acts on the group box at once, and on the tab at once only if the pages are already attached.
  void SetContenuAffichage(bool AValeur);
  bool GetOptionsAffichage() const { return FOptionsAffichage; }
  void SetOptionsAffichage(bool AValeur);
  bool GetOptions2Affichage() const { return FOptions2Affichage; }
  void SetOptions2Affichage(bool AValeur);
  bool GetBDetailRessources() const { return FBDetailRessources; }
  // Shows the detail row and its two labels, and places them. The same value twice does nothing,
  // so the labels are not placed again.
  void SetBDetailRessources(bool AValeur);
  // Heights in pixels of the free rows in which a host can dock its own controls. The value
  // excludes margins: the first row adds 3 below when it is not empty, the next two add 8.
  Integer GetHauteurPanelSurChoixDonnees() const;
  void SetHauteurPanelSurChoixDonnees(Integer AValeur);
  Integer GetHauteurPanelSousChoixDonnees() const;
  void SetHauteurPanelSousChoixDonnees(Integer AValeur);
  Integer GetHauteurPanelSousChoixCible() const;
  // Setting 0 closes the row and switches its margin off as well.
  void SetHauteurPanelSousChoixCible(Integer AValeur);
  // Follows the panel's content: it cannot be written.
  Integer GetHauteurPanelSousOnglet() const;
  // Taken only from 1 to 39; the smaller bound never passes the larger. They act when Loaded fills the sizes.
  Integer GetTailleFontMin() const { return FTailleFontMin; }
  // Changing a bound after Loaded does not by itself refill the list of sizes.
  void SetTailleFontMin(Integer AValeur);
  Integer GetTailleFontMax() const { return FTailleFontMax; }
  void SetTailleFontMax(Integer AValeur);
  // The transfer's events go to the manager when the panel's own are not set.
  void SetGestionnaireColonnes(const IRef<IGestionnaireColonnes>& AGestionnaire);

  // Stored for the host, never called by the panel.
  TOnClickButton OnClickButton;
  // These callbacks take the sender alone. A host that assigns one must also connect it to the
  // control concerned, because the panel does not.
  TOnEvenement FormatImpressionOnClickButton;
  TOnEvenement InsererTitreBalisesOnClickButton;
  TOnEvenement PortraitOnClickButton;
  TOnEvenement PaysageOnClickButton;
  TOnEvenement NoirEtBlancOnClickButton;
  TOnEvenement AdapterLisibiliteOnClickButton;
  TOnEvenement CopiesTrieesOnClickButton;
  // The four margin callbacks are separate, one for each side, and carry no value; the host reads
  // it from the matching edit.
  TOnEvenement MargeHautOnExit;
  TOnEvenement MargeDroiteOnExit;
  TOnEvenement MargeBasOnExit;
  TOnEvenement MargeGaucheOnExit;
  TOnEvenement OnChkSelectionClick;
  TOnEvenement OnChkExtractionClick;
  TOnEvenement OnChkToutClick;
  TOnEvenement ChangeCibleOnClick;
  TOnEvenement OptionsPDFOnClick;
  TOnEvenement OptionsMailOnClick;
  TOnEvenement ConfigurationOnClickButton;
  TOnEvenement OnClickUnDocumentParRessource;
  TOnEvenement OnClickUnDocumentParRessourcePDF;
  TOnEvenement OnClickAvecEtab;
  // Not linked to the transfer's moves: those reach only the column manager, with the lower and
  // upper element numbers.
  TSurClickBouton OnEdtSelectionClickBoutonBas;
  TSurClickBouton OnEdtSelectionClickBoutonHaut;
  // Fired by the panel.
  TOnDefinirContenuListe OnDefinirContenuListe;
  // When set, it takes the notice away from the column manager, which is then not told of the
  // change.
  TSurListeChange OnEdtSelectionListeChange;
  // Returning true lets the element pass. Once set, this answer alone decides and the manager is
  // not consulted.
  TSurRequetePassage OnEdtSelectionSurRequetePassage;
  // Returning true enables the move down; with no callback and no manager, it is allowed. The next
  // one does the same for the move up.
  TSurAutoriserBouton OnEdtSelectionSurAutoriserBoutonBas;
  TSurAutoriserBouton OnEdtSelectionSurAutoriserBoutonHaut;

  // The frame.
  TZvCustomSkinPanel* PanelSurChoixDonnees;
  // Holds the radios above and the detail row below; ArrangerControles adjusts its height to them.
  TZvCustomGroupBox* GBRessAImprimer;
  TZvCustomSkinPanel* PanelRessAImprimer;
  // The three choices sit in PanelRessAImprimer, in this order from the left. None is checked by
  // the code that creates them, so the host sets the starting choice.
  TZvRadioButton* RBSelection;
  TZvRadioButton* RBExtraction;
  TZvRadioButton* RBTout;
  // Hidden until SetBDetailRessources(true), as are its two labels.
  TZvCustomSkinPanel* PanelDetailRessAImprimer;
  TZvLabel* LabelTitreDetailRessources;
  // Gets no text from the panel; it is for the host to fill. SetBDetailRessources places it from
  // the title's width, so the title's caption should be final by then.
  TZvLabel* LabelDetailRessources;
  TZvCustomSkinPanel* PanelSousChoixDonnees;
  TZvCustomSkinPanel* PanelSousChoixCible;
  // Without a parent until the panel has one, and then filling the space that the docked rows
  // leave.
  TZvPageControl* PageControle;
  // The first page attached, and therefore the one made current at the end of SetParent.
  TTabSheet* TabMiseEnPage;
  TTabSheet* TabContenu;
  TTabSheet* TabOptions;
  TTabSheet* TabAutresOptions;
  // Has no display setter and is hidden by SetParent; a host that wants it must show it after
  // that.
  TTabSheet* TabParametreEmail;
  // Created on the panel and then moved to TabContenu; its visibility follows the same setter as
  // the tab.
  TZvCustomGroupBox* GBContenu;
  TZvCustomSkinPanel* PanelSelection;
  // Its events are connected by the constructor and its lists are filled during Loaded by
  // OnDefinirContenuListe. Replacing one of its handlers directly would bypass the callbacks and
  // the manager.
  TZvSkinTransfert* EdtSelection;
  // Sized from its content and hidden while empty, like PanelSousListe.
  TZvCustomSkinPanel* PanelSousOnglet;
  TZvCustomSkinPanel* PanelSousListe;
  // 30 pixels high and docked at the bottom; it is hidden when no button is asked for.
  TZvCustomSkinPanel* PanelBoutons;
  // The panel attaches no action to this button or to the preview; the host does.
  TZvButton* BoutonPrint;
  TZvButton* BoutonPreview;
  // Carries mrCancel, so a modal host closes with that result without any handler.
  TZvButton* BoutonQuitter;
  // Alone on the left of the row and hidden at first.
  TZvButton* BoutonFormatImpression;
  // The output-type group.
  TZvCustomGroupBox* GBSortieImpression;
  TZvCustomPanelTitre* PanelTypeSortie;
  // Five output types, each with a radio here and a panel of settings below; a new type needs
  // both.
  TZvRadioButton* RBSortieImprimante;
  TZvRadioButton* RBSortieEmail;
  TZvRadioButton* RBSortiePDF;
  TZvRadioButton* RBSortieIcal;
  TZvRadioButton* RBSortieMaileva;
  TZvCustomSkinPanel* PanelImprimante;
  TZvCustomSkinPanel* PanelEmail;
  TZvCustomSkinPanel* PanelPDF;
  TZvCustomSkinPanel* PanelIcal;
  TZvCustomSkinPanel* PanelMaileva;
  TZvLabel* LabelImp1;
  // Takes the width left between its own position and the printer button, and may shrink to 0.
  TZvLabel* LabelImp2;
  TZvLabel* LabelFormat;
  TZvComboBox* ELabelFormat;
  TZvLabel* LabelCopies;
  // Its items come from Loaded, so a value chosen by the host should be set after that.
  TZvComboBox* ELabelCopies;
  TZvCheckBox* CopiesTriees;
  TZvCheckBox* ImpressionNoirEtBlanc;
  TZvCheckBox* AdapterLisibiliteNoirEtBlanc;
  TZvCheckBox* CBUnDocumentParRessource;
  // Held against the right edge of PanelImprimante at each arrangement, its right margin kept.
  TZvFlatBoutonImage* BoutonImprimante;
  TZvLabel* EmailLabelJoindre;
  TZvCheckBox* EmailCBAvecPDF;
  TZvCheckBox* EmailCBProtegerPDF;
  TZvFlatBoutonImage* EmailBtnPDFProtegerAvance;
  TZvCheckBox* EmailCBPDFImprimable;
  TZvCheckBox* EmailCBAvecMhtml;
  TZvFlatBoutonImage* EmailBtnPDFOptionsAvancees;
  TZvCheckBox* EmailCBApercu;
  TZvCheckBox* EmailCBAjusterDansEditeur;
  TZvLabel* EmailLabelFormat;
  TZvCustomSkinPanel* EmailPanelMode;
  TZvCheckBox* EmailModeCBAvecImpression;
  TZvRadioButton* EmailModeRBDoubleImpression;
  TZvRadioButton* EmailModeRBImpressionSiAucunMail;
  TZvCustomSkinPanel* EmailPanelTailleFormat;
  TZvCustomSkinPanel* EmailPanelSeparateur;
  TZvRadioButton* EmailRBA5;
  TZvRadioButton* EmailRBA4;
  TZvRadioButton* EmailRBA3;
  TZvRadioButton* EmailRBPersonnalise;
  TZvLabel* EmailLabelL;
  TZvLabel* EmailLabelH;
  TZvEdit* EmailEditL;
  TZvEdit* EmailEditH;
  // The unit of the width beside it. SetParent sets its items, so a unit is to be selected once
  // the panel has a parent; the same goes for the next one and for the two of the PDF settings.
  TZvComboBox* EmailComboL;
  TZvComboBox* EmailComboH;
  TZvCheckBox* EmailCBAvecIcal;
  TZvCustomSkinPanel* EmailPanelIcal;
  TZvRadioButton* EmailRBIcalAvecFuseauHoraire;
  TZvRadioButton* EmailRBIcalSansFuseauHoraire;
  TZvCustomSkinPanel* PDFPanelOptions;
  TZvCustomSkinPanel* PDFPanelDocParRess;
  TZvCheckBox* PDFCBUnDocumentParRessource;
  TZvCustomSkinPanel* PDFPanelProtectionsPDF;
  TZvCheckBox* PDFCBProtegerPDF;
  TZvFlatBoutonImage* PDFBtnProtegerAvance;
  TZvCheckBox* PDFCBPDFImprimable;
  TZvFlatBoutonImage* PDFBtnOptionsPDFAvancees;
  TZvCustomSkinPanel* PDFPanelDossier;
  TZvCheckBox* PDFCBOuvertureDossier;
  TZvCustomSkinPanel* PDFPanelFormat;
  TZvLabel* PDFLabelFormat;
  TZvRadioButton* PDFRBA5;
  TZvRadioButton* PDFRBA4;
  TZvRadioButton* PDFRBA3;
  TZvRadioButton* PDFRBPersonnalise;
  TZvLabel* PDFLabelL;
  TZvLabel* PDFLabelH;
  TZvEdit* PDFEditL;
  TZvEdit* PDFEditH;
  TZvComboBox* PDFComboL;
  TZvComboBox* PDFComboH;
  TZvCheckBox* IcalCBAvecDateDansNomFichier;
  TZvCheckBox* IcalCBOuvertureDossier;
  // The page-layout tab.
  TZvCustomSkinPanel* CadreMMP;
  TZvCustomGroupBox* GBPolice;
  // Filled during Loaded, as is ETailleFont; before that there is no item to select.
  TZvComboBox* EFont;
  TZvLabel* TailleFont;
  TZvComboBox* ETailleFont;
  TZvCustomGroupBox* GBOrientation;
  TZvRadioButton* Portrait;
  TZvImage* ImagePortrait;
  TZvRadioButton* Paysage;
  TZvImage* ImagePaysage;
  TZvCustomGroupBox* GBMarges;
  TZvLabel* Haut;
  TZvLabel* Bas;
  TZvLabel* Gauche;
  TZvLabel* Droite;
  TZvNumericEdit* EHaut;
  TZvNumericEdit* EBas;
  TZvNumericEdit* EGauche;
  TZvNumericEdit* EDroite;
  // Shown only while at least one of its panels for the header, the title or the footer is
  // visible, and resized at each arrangement. Hiding it directly lasts only until the next one.
  TZvCustomGroupBox* GBTitrePage;
  TZvCustomSkinPanel* PanelEntete;
  TZvLabel* ImpressionEntete;
  TZvCheckBox* ImpressionDateEtHeure;
  TZvCheckBox* ImpressionNumeroPage;
  TZvCheckBox* AvecNomBase;
  TZvCheckBox* ImpressionNomEtablissement;
  TZvCustomSkinPanel* PanelTitrePage;
  TZvLabel* ImpressionTitreDePage;
  TZvCheckBox* ChkTitre;
  TZvEdit* ETitre;
  TZvComboBox* ChoixEnteteEtablissement;
  TZvLabel* FLblChoixEnteteEtab;
  TZvCustomSkinPanel* PanelPiedDePage;
  TZvLabel* ImpressionPiedDePage;
  TZvCheckBox* ChkPied;
  TZvEdit* EPied;
  TZvComboBox* ChoixPiedDePagePersonnalise;
  TZvLabel* FLblChoixPied;

protected:
  // Protected, so a panel cannot be a local variable or be deleted from outside through its own
  // type; its life is tied to the component that owns it.
  ~TZvSkinImprimanteListeDesign() override;

private:
  // Runs first in the constructor, before the output group, so its rows exist when the others are
  // added.
  void CreerCadre();
  void CreerGroupeSortie();
  void CreerSortieImprimante();
  void CreerSortieEmail();
  void CreerSortiePDF();
  void CreerSortieIcal();
  // Called before the tab sheets are created, which is why the constructor moves its controls to
  // their tab afterwards.
  void CreerOngletMiseEnPage();
  void CreerTitrePage();
  // Must run after EdtSelection is created and only once, as it sets the transfer's handlers.
  void BrancherTransfert();
  void AppliquerLibellesSortie();
  void AppliquerLibellesMiseEnPage();
  // This and the next two run from Loaded, before the host's own filling, so the host finds the
  // lists ready.
  void RemplirPolices();
  void RemplirTaillesPolice();
  void RemplirNombresCopies();
  // Runs last in Loaded, after the host's callback and the captions.
  void MettreAJourActivations();
  void ArrangerEntetePied();
  void MajCadreMMP();
  // A control of class T owned by the panel, named, in AParent, with its caption when not empty.
  template <class T>
  T* Creer(const String& ANom, TWinControl* AParent, const String& ACaption = String());
  // At (ALeft, ATop) of the parent, 17 pixels lower in a group box.
  static void Placer(TControl* AControle, Integer ALeft, Integer ATop);
  // Counts margins only when the control uses them, which lets closed spacers count as 0.
  static Integer HauteurControle(TControl* AControle);

  // May be empty, and the transfer's handlers test it each time.
  IRef<IGestionnaireColonnes> FGestionnaireColonnes;
  // A plain pointer that does not keep the list alive; a host that destroys the list must first
  // set nullptr here.
  TZvSkinListeParametrable* FListeParametrable = nullptr;
  bool FAvecChoixOrientation = true;
  bool FAvecChoixMarges = true;
  bool FAvecChoixPolice = true;
  // The constructor applies this value to the group's visibility, so a changed default takes
  // effect without other edits.
  bool FAvecChoixDonnees = true;
  bool FAffichageUnDocumentParRessource = false;
  bool FAffichagePDFUnDocumentParRessource = false;
  bool FAffichageEmailApercuDansLeCorpsDuMail = true;
  bool FAffichageAdapterLisibiliteNoirEtBlanc = false;
  // The three tab flags also serve as memory until SetParent attaches the sheets and reads them.
  bool FContenuAffichage = false;
  bool FOptionsAffichage = false;
  bool FOptions2Affichage = false;
  // Must agree with the hidden row built by the constructor, since the setter ignores an unchanged
  // value.
  bool FBDetailRessources = false;
  Integer FTailleFontMin = 1;
  Integer FTailleFontMax = 40;
  // Filled by the constructor, in agreement with the visibility it gives the buttons.
  TypeBoutons FBoutonsVisible;
  // Read by SetParent to decide whether the layout tab is hidden. It has no public setter of its
  // own.
  bool FOngletMiseEnPageAffiche = false;
};

// Used for nearly every control the constructor makes. The parent decides where the control is
// shown, but the owner is the panel in each case, so moving a control to another parent does not
// change who frees it.
template <class T>
T* TZvSkinImprimanteListeDesign::Creer(const String& ANom, TWinControl* AParent, const String& ACaption) {
  auto* const Controle = new T(this);
  // Named once the panel owns it, which lets a host look it up there by name; names must therefore
  // differ within one panel.
  Controle->SetName(ANom);
  Controle->SetParent(AParent);
  // An empty caption is not written, so the control keeps whatever its class gave it.
  if (!ACaption.isEmpty()) Controle->SetCaption(ACaption);
  return Controle;
}
