// The support windows for people to look at: the support wizard's first step, filled in, with the event journal
// offered and two of the user's files attached; beside it the support-token window in grant mode, over tokens of
// the program's own (the console has no token manager). Everything the wizard writes stays in a temporary
// folder. The screen is photographed and saved as PNG to the path given.

#include "assistance/CourrierAssistanceSimple.h"
#include "assistance/assistant/CourrierAssistanceUtile.h"
#include "assistance/assistant/FicheCourrierAssistance.h"
#include "assistance/jetons/FicheListeTokenSAV.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/assistance/PieceJointeFichiersLibres.h"
#include "objets/assistance/PieceJointeJournalEvenement.h"
#include "plateforme/DateHeure.h"
#include "plateforme/InitialisationApplication.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include "commun/PhotographieFenetre.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>

namespace {

// Both windows must fit in this area: the token window is placed from the wizard's actual width,
// so a wider wizard pushes it towards the right edge.
constexpr int LargeurEcran = 1500;
constexpr int HauteurEcran = 820;

// Four tokens of one pupil's data, one of them past.
class TGestionnaireTokensCapture final : public TImplemente<TObjetInterfacable, IGestionnaireListeTokenSAV> {
  NORVIK_CLASSE(TGestionnaireTokensCapture, TObjetInterfacable);
  TGestionnaireTokensCapture() : TImplemente(true) {}

  // Each call adds the same four rows from a local array, so nothing ticked or changed in the
  // window carries over to a later fill.
  void Remplir(TTableAffTokenSAV& ATable, bool) override {
    const struct {
      const char16_t* Genre;
      const char16_t* Nom;
      const char16_t* Droits;
      Integer Jour;
      bool Coche;
    } Tokens[] = {{u"Base élèves", u"Martin", u"Lecture", 20, true},
                  {u"Base élèves", u"Bernard", u"Écriture", 18, false},
                  {u"Emplois du temps", u"Durand", u"Lecture", 23, false},
                  {u"Journal des relais", u"Petit", u"Lecture", 28, true}};
    Cardinal Numero = 0;
    for (const auto& Token : Tokens) {
      TypeTokenSAV Ligne;
      // Incremented before use, so the rows are numbered 1 to 4 in array order and 0 is never
      // given.
      Ligne.Numero = ++Numero;
      Ligne.GenreRessource = QString::fromUtf16(Token.Genre);
      Ligne.Nom = QString::fromUtf16(Token.Nom);
      Ligne.Prenom = u"Léa"_s;
      Ligne.Droits = QString::fromUtf16(Token.Droits);
      // Only the day varies: 18 gives 18 December 2026. The dates do not follow the clock, so
      // whether a row has expired depends on the day of the run.
      Ligne.DateFinValidite = EncodeDate(2026, 12, Token.Jour);
      Ligne.Coche = Token.Coche;
      ATable.Ajouter(Ligne);
    }
  }
  // Nothing is kept, since the rows exist only inside Remplir.
  void Appliquer(TTableAffTokenSAV&) override {}
  // Constant because Remplir always adds its four rows.
  bool ExisteTokens() override { return true; }

protected:
  // Protected, so outside code can neither delete the object directly nor put it on the stack;
  // main holds it through an IRef.
  ~TGestionnaireTokensCapture() override = default;
};

bool EcrireFichier(const String& AChemin, const QByteArray& AContenu) {
  QFile Fichier(AChemin);
  // The && keeps write from running on a file that did not open. A failed write returns -1 and a
  // partial one a smaller count, so both give false; empty content gives 0 == 0, hence true.
  return Fichier.open(QIODevice::WriteOnly) && Fichier.write(AContenu) == AContenu.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_assistance <image.png>\n");
    return 2;
  }
  // Declared before everything that uses its paths, so it is destroyed, and the folder removed,
  // after all of them.
  QTemporaryDir Dossier;
  if (!Dossier.isValid()) {
    std::fprintf(stderr, "Dossier temporaire impossible à créer.\n");
    return 1;
  }
  // Set before the QApplication and the program's services exist, so that paths they derive from
  // these variables fall inside the folder. TMPDIR changes only once Dossier has been created, in
  // the usual temporary location.
  qputenv("XDG_DATA_HOME", QFile::encodeName(Dossier.filePath(u"donnees"_s)));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dossier.filePath(u"config"_s)));
  qputenv("TMPDIR", QFile::encodeName(Dossier.path()));
  PreparerApplicationQt();
  // This local name hides the global Application() function, which is why the main form is set
  // through ::Application() below.
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  Screen().SetPixelsPerInchEssai(96);
  TBoucleApplication Boucle;
  // Boucle is declared first and so outlives this reference to the object built on it.
  const IRef<IAttente> Attente(new TAttenteApplicationVcl(Boucle));
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID}, Attente);
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
  const IRef<IInformationApplication> Information =
      Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                     TypeVersion::Create({2026, 1, 0, 3}), TypePlateforme::win64,
                                     TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
  const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
  // Added before TDossierSpecial receives the overrides, so the common data folder is already
  // redirected when that service is built.
  Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Dossier.filePath(u"commun"_s));
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IDossierSpecial::IID}, IRef<IDossierSpecial>(Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get())));

  const String Capture = Dossier.filePath(u"relais-arrete.png"_s);
  const String Export = Dossier.filePath(u"export-eleves.csv"_s);
  // The .png holds 2048 'x' bytes: the attachment has a size but is not a decodable image.
  if (!EcrireFichier(Capture, QByteArray(2048, 'x')) || !EcrireFichier(Export, "Nom;Prenom\nMartin;Léa\n")) {
    std::fprintf(stderr, "Fichiers joints impossibles à écrire.\n");
    return 1;
  }
  const IRef<IPieceJointeFichiersLibres> Libres{Creer<TPieceJointeFichiersLibres>()};
  // Stays a failure unless the photograph replaces it.
  int Resultat = 1;
  {
    // The inner block destroys its objects in reverse order: token window, wizard, then this mail
    // the wizard was prepared with, all before the extensions are removed.
    const TPossede<TCourrierAssistanceUtile> Courrier = TCourrierAssistanceSimple::Construire<TCourrierAssistanceUtile>(
        Information,
        IRef<ISessionsClientsHttp>(Creer<TSessionsClientsHttp>(Dossier.filePath(u"http/"_s), u"Capture/1.0"_s)),
        Attente, nullptr,
        TypePiecesJointesCourrierAssistance{
            IRef<IPieceJointeCourrierAssistance>(Creer<TPieceJointeJournalEvenement>(nullptr)),
            IRef<IPieceJointeCourrierAssistance>(Libres)});
    const TPossede<TFicheEnvoiCourrierAssistance> Assistant(new TFicheEnvoiCourrierAssistance(nullptr));
    Assistant->Preparer(*Courrier, false);
    Assistant->Show();
    Assistant->SetBounds(10, 10, Assistant->Width(), Assistant->Height());
    ::Application().SetMainForm(Assistant.Get());
    Assistant->EditNom().SetText(u"Alice Moreau"_s);
    Assistant->EditEmail().SetText(u"alice.moreau@lycee-exemple.fr"_s);
    Assistant->EditObjet().SetText(u"Le relais s'arrête chaque nuit"_s);
    // The text goes into the inner QTextEdit; if none is found, the description is left as it is
    // and the capture continues.
    if (auto* const Memo = Assistant->MemoDescription().findChild<QTextEdit*>())
      Memo->setPlainText(u"Depuis lundi, le relais du lycée s'arrête vers 2 h.\nLe journal est joint."_s);
    Assistant->AjouterFichiers({Capture, Export});

    const TPossede<TFicheListeTokenSAV> Jetons(
        new TFicheListeTokenSAV(nullptr, IRef<IGestionnaireListeTokenSAV>(Creer<TGestionnaireTokensCapture>()), true));
    Jetons->Show();
    // Uses the wizard's real bounds: were it 700 wide, this window would start at 10 + 700 + 20 =
    // 730.
    Jetons->SetBounds(Assistant->Left() + Assistant->Width() + 20, 10, Jetons->Width(), Jetons->Height());
    // Taken while both windows are still alive; the main form is then cleared before the wizard it
    // points to is destroyed.
    Resultat = PhotographierFenetre(Assistant.Get(), 1000, LargeurEcran, HauteurEcran, argv[1]);
    ::Application().SetMainForm(nullptr);
  }
  // Removed in reverse order of registration, while Boucle and the temporary folder still exist.
  TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID);
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
  TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
  return Resultat;
}
