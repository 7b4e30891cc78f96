// The library's dialogs and editors side by side for people to look at: a contact form holding the
// spell-checking edit (its errors underlined, its counter and spell button), the telephone numbers editor and
// the date edit with its calendar dropped down; a confirmation with check boxes and radio buttons; the colour
// dialog opened wide; the advanced spelling dialog on its first error; the custom dictionaries editor; the
// options window on the console's own option lists; and the search of a long popup menu with its results.
// The spell checker is Hunspell's French, over a private data folder. The screen is photographed and saved as
// PNG to the path given.

#include "controles/controles/ZvLabel.h"
#include "dialogues/dialogues/FicheParametrageNorvik.h"
#include "dialogues/dialogues/InstanciateurSearchPopupMenuItem.h"
#include "dialogues/dialogues/ZvNCheckBox.h"
#include "fenetres/editeurs/calendriers/ZvEditDateCalendar.h"
#include "fenetres/editeurs/couleurs/ZvColorDialog.h"
#include "fenetres/editeurs/telephones/ZvTelephones.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "fenetres/fenetres/orthographe/FicheCP_SpellRichEdit.h"
#include "fenetres/fenetres/orthographe/FicheEditCustomDicts.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/recherche/ZvSmartSearch.h"
#include "controles/menus/ZvPopupMenu.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/orthographe/ZvMSNorvikSpellChecker.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/traduction/LanguesPreferees.h"
#include "objets/options/OptionsWrapperAdminServeur.h"
#include "objets/options/OptionsWrapperCommunProduits.h"
#include "objets/options/OptionsWrapperLibrairies.h"
#include "plateforme/DateHeure.h"
#include "plateforme/InitialisationApplication.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int LargeurEcran = 2040;
constexpr int HauteurEcran = 1320;

// Lets the windows settle for AMillisecondes.
void Attendre(int AMillisecondes) {
  QEventLoop Boucle;
  QTimer::singleShot(AMillisecondes, &Boucle, &QEventLoop::quit);
  Boucle.exec();
}

void Placer(TCustomForm* AFiche, Integer ALeft, Integer ATop) {
  AFiche->Show();
  AFiche->SetBounds(ALeft, ATop, AFiche->Width(), AFiche->Height());
}

// The user's words, under the header that names their language.
bool PreparerDictionnaire() {
  if (!QDir().mkpath(DossierOrthographe() + u"fr-FR"_s)) return false;
  QFile Fichier(DossierOrthographe() + u"fr-FR/default.dic"_s);
  return Fichier.open(QIODevice::WriteOnly) && Fichier.write("#LID 1036\nKiv\nValbonne\nintranet\n") > 0;
}

// The spell-checking edit (two misspelt words and a repeated one, checked), the telephone numbers and the
// date edit at the bottom, whose calendar drops below the form.
TZvEditDateCalendar* CreerFicheContact(TComponent* AOwner) {
  auto* const Fiche = new TZvSkinForm(AOwner, u"Demande d'assistance"_s);
  Fiche->SetBounds(10, 10, 440, 370);
  // The window the others are placed against, as the console's main window.
  Application().SetMainForm(Fiche);
  auto* const Message = new TZvSpellRichEdit(Fiche);
  Message->SetParent(Fiche);
  Message->SetBounds(12, 12, 410, 150);
  Message->SetCaption(u"Votre message"_s);
  Message->SetShowCaption(true);
  Message->SetShowCharCount(true);
  Message->SetMaxLength(500);
  Message->SetText(u"Bonjour,\nle relais Kiv de Valbonne ne démare plus depuis la la mise à jour "
                   u"de cette nuit. Pouvez-vous m'aider ?\nMerci d'avance."_s);
  Message->VerifierOrthographe();
  auto* const Telephones = new TZvTelephonesEdit(Fiche);
  Telephones->SetParent(Fiche);
  Telephones->SetLeft(12);
  Telephones->SetTop(176);
  Telephones->SetGestionSMS(true);
  Telephones->SetIndicatif(TypeGenreTelephone::TGTFixe, u"33"_s);
  Telephones->SetNumero(TypeGenreTelephone::TGTFixe, u"493001122"_s);
  Telephones->SetIndicatif(TypeGenreTelephone::TGTMobile, u"33"_s);
  Telephones->SetNumero(TypeGenreTelephone::TGTMobile, u"612345678"_s);
  Telephones->MettreEnPage();
  auto* const Libelle = new TZvLabel(Fiche);
  Libelle->SetParent(Fiche);
  Libelle->SetCaption(u"Date de l'incident"_s);
  Libelle->SetBounds(12, 296, 200, 20);
  auto* const Date = new TZvEditDateCalendar(Fiche);
  Date->SetParent(Fiche);
  Date->SetBounds(12, 318, 120, 22);
  Date->SetDate(EncodeDate(2026, 12, 16));
  Placer(Fiche, 10, 10);
  return Date;
}

void AfficherConfirmation(TComponent* AOwner) {
  using enum TZvBDBouton;
  auto* const Boite = new TZvConfirmationNCheckBox(AOwner, {ZvBYes, ZvBNo});
  Boite->SetCaption(u"Arrêt du serveur relais"_s);
  INCheckBoxable& NCheck = Boite->NCheck();
  NCheck.SetTitreMessage(u"Le relais « Paris 2 » a 12 sessions ouvertes."_s);
  NCheck.SetTexteMessage(u"Les utilisateurs connectés perdront ce qu'ils n'ont pas enregistré."_s);
  NCheck.SetTexteQuestion(u"Voulez-vous arrêter ce relais ?"_s);
  NCheck.AjouterUneCheckBox(u"Prévenir les utilisateurs connectés"_s, 0, u"prevenir"_s, -1, true, nullptr);
  NCheck.AjouterUnRadioButton(u"Arrêter tout de suite"_s, 1, u"suite"_s, -1, false, nullptr);
  NCheck.AjouterUnRadioButton(u"Arrêter dans 5 minutes"_s, 1, u"delai"_s, -1, true, nullptr);
  NCheck.SetTexteCheckBoxBas(u"Ne plus poser cette question"_s);
  Placer(Boite, 470, 10);
}

void AfficherCouleurs(TComponent* AOwner) {
  auto* const Dialogue = new TZvPickColorDialog(AOwner);
  Dialogue->SetCaption(u"Couleur"_s);
  Dialogue->SetCouleurInitiale(TColor(0xE47501));
  Dialogue->Ouvrir();
  Placer(Dialogue, 470, 300);
}

// On its first error, as the edit's menu opens it.
void AfficherCorrecteur(TComponent* AOwner) {
  TParametresSpellRichEdit Parametres;
  Parametres.Texte = u"Le serveur ne démare plus depuis la la mise à jour."_s;
  Parametres.MaxLength = 500;
  auto* const Correcteur = new TFormSpellRichEdit(AOwner, std::move(Parametres));
  Placer(Correcteur, 1000, 10);
  Correcteur->Suivant();
}

void AfficherDictionnaires(TComponent* AOwner) {
  auto* const Dictionnaires = new TFormEditCustomDicts(AOwner);
  Placer(Dictionnaires, 1610, 10);
  Dictionnaires->SetSelection({1});
}

// The console's options, the products' and the libraries', as its debug command shows them.
void AfficherFicheOptions() {
  TZvFicheParametrageNorvik* const Options = AfficherOptions(
      {new TOptionsWrapperAdminServeur, new TOptionsWrapperCommunProduits, new TOptionsWrapperLibrairies},
      u"Configuration"_s, false);
  Options->SetBounds(10, 670, Options->Width(), Options->Height());
}

// More than fifteen commands: the menu offers its search.
TZvPopupMenu* CreerMenu(TComponent* AOwner) {
  auto* const Menu = new TZvPopupMenu(AOwner);
  const char16_t* const Commandes[] = {u"Démarrer le relais",
                                       u"Arrêter le relais",
                                       u"Redémarrer le relais",
                                       u"Sessions ouvertes",
                                       u"Journal des événements",
                                       u"Journal d'envoi des e-mails",
                                       u"Profils d'envoi d'e-mails",
                                       u"Certificats",
                                       u"Mises à jour",
                                       u"Sauvegarder la configuration",
                                       u"Restaurer la configuration",
                                       u"Utilisateurs",
                                       u"Droits d'accès",
                                       u"Statistiques",
                                       u"Exporter la liste",
                                       u"Imprimer la liste",
                                       u"Propriétés"};
  for (const char16_t* Commande : Commandes)
    Menu->AjouterItem(String::fromUtf16(Commande), [](TObject*) {});
  return Menu;
}

bool Photographier(const char* AChemin) {
  const QPixmap Image = QApplication::primaryScreen()->grabWindow(0, 0, 0, LargeurEcran, HauteurEcran);
  if (Image.save(QString::fromLocal8Bit(AChemin), "PNG")) return true;
  std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", AChemin);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_dialogues <image.png>\n");
    return 2;
  }
  // The user's dictionaries and settings stay untouched: the capture's are in a folder of its own.
  QTemporaryDir Dossier;
  if (!Dossier.isValid()) {
    std::fprintf(stderr, "Dossier temporaire impossible à créer.\n");
    return 1;
  }
  qputenv("XDG_DATA_HOME", QFile::encodeName(Dossier.filePath(u"donnees"_s)));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dossier.filePath(u"config"_s)));
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  Screen().SetPixelsPerInchEssai(96);
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  // The check marks of the lists are pictures of the program's image cache.
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
  DefinirLanguesPrefereesThread({0x040C});
  if (!PreparerDictionnaire()) {
    std::fprintf(stderr, "Dictionnaire de l'utilisateur impossible à écrire.\n");
    return 1;
  }
  TSpellNorvik::Init(IRef<INorvikSpellChecker>(::Creer<TMSNorvikSpellChecker>()));

  TPossede<TComponent> Proprietaire(new TComponent(nullptr));
  TZvEditDateCalendar* const Date = CreerFicheContact(Proprietaire.Get());
  AfficherConfirmation(Proprietaire.Get());
  AfficherCouleurs(Proprietaire.Get());
  AfficherCorrecteur(Proprietaire.Get());
  AfficherDictionnaires(Proprietaire.Get());
  AfficherFicheOptions();
  TZvPopupMenu* const Menu = CreerMenu(Proprietaire.Get());
  // The menu shown where its search will open, then closed: the search runs modally, photographed from inside.
  QTimer::singleShot(0, [] {
    if (QWidget* const Popup = QApplication::activePopupWidget()) Popup->close();
  });
  Menu->Popup(1010, 340);
  bool Photographie = false;
  QTimer::singleShot(0, [&] {
    Date->OuvrirCalendrier();
    // The skinned controls declare no meta-object of their own: findChild would take any control.
    if (QWidget* const Fenetre = QApplication::activeModalWidget())
      for (QObject* const Objet : Fenetre->findChildren<QObject*>())
        if (auto* const Recherche = dynamic_cast<TZvSmartSearch*>(Objet)) Recherche->SetText(u"journal"_s);
    Attendre(1000);
    Photographie = Photographier(argv[1]);
    if (QWidget* const Popup = QApplication::activePopupWidget()) Popup->close();
    if (auto* const Recherche = dynamic_cast<TCustomForm*>(QApplication::activeModalWidget()))
      Recherche->SetModalResult(mrCancel);
  });
  TInstanciateurSearchPopupMenuItem::Chercher(Menu);

  ::Application().SetMainForm(nullptr);
  Proprietaire = nullptr;
  TSpellNorvik::SetNil();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
  TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
  return Photographie ? 0 : 1;
}
