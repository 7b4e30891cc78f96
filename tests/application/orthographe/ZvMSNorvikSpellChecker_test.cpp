/*
 * Checks the spell checker, its word splitting, its language names and the per-language folders
 * that hold user dictionaries. A test creates folders on disk, then builds a checker, which takes
 * them into account along with the thread's preferred languages. Verifier and Suggerer then
 * combine the Hunspell dictionary with the user's words and the ignored ones. Preferred languages
 * and folders must be set before Nouveau is called. The helpers turn dictionaries and errors into
 * short strings so that whole results can be compared.
 */
#include "application/orthographe/ZvMSNorvikSpellChecker.h"

#include "application/orthographe/DecoupageMots.h"
#include "noyau/traduction/LanguesPreferees.h"
#include "plateforme/Exceptions.h"

#include "support/Environnement.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The checker's spelling folder inside a private data folder, the user's language French of France.
class TEssaiCorrecteur : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override { DefinirLanguesPrefereesThread({0x040C}); }
  // The preferred languages belong to the thread and would otherwise carry over into the next
  // test.
  void TearDown() override { DefinirLanguesPrefereesThread({}); }

  // The language's folder, with "default.dic" holding AContenu unless it is null.
  static String Langue(const String& ALangue, const QByteArray& AContenu = {}) {
    // Plain concatenation: the spelling folder's path already ends with a separator.
    const String Dossier = DossierOrthographe() + ALangue;
    QDir().mkpath(Dossier);
    // Null and empty differ: without the argument just the folder is made, while "" makes an empty
    // file.
    if (!AContenu.isNull()) {
      QFile Fichier(Dossier + u"/default.dic"_s);
      EXPECT_TRUE(Fichier.open(QIODevice::WriteOnly));
      Fichier.write(AContenu);
    }
    // The path is returned even when the file was not created.
    return Dossier + u"/default.dic"_s;
  }
  // Redirects the data folder for the life of the fixture. It is set while the fixture is built,
  // so it is in force before a test asks for the spelling folder.
  const TVariableEnvironnement FDonnees{"XDG_DATA_HOME", QFile::encodeName(Chemin(u"donnees"_s))};

  // A file that cannot be opened reads as empty, the same as an empty one.
  static QByteArray Lire(const String& AChemin) {
    QFile Fichier(AChemin);
    return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
  }
  // The reference leads to the checker's own list, so the checker has to be kept alive while it is
  // used.
  static TListeDictionnaires& Dictionnaires(const IRef<INorvikSpellChecker>& ACorrecteur) {
    TListeDictionnaires* Liste = nullptr;
    EXPECT_TRUE(ACorrecteur->GetDictionnaires(Liste));
    return *Liste;
  }
  // One entry per dictionary in list order, as "fr-FR=français (France)+"; the plus sign means
  // that its file is present.
  static QStringList Noms(const IRef<INorvikSpellChecker>& ACorrecteur) {
    QStringList Resultat;
    for (const TPossede<TFileDicObj>& Dico : Dictionnaires(ACorrecteur))
      Resultat << Dico->DictLangName + u'=' + Dico->UIName + (Dico->DicIsPresent() ? u"+"_s : u""_s);
    return Resultat;
  }
  // With its byte-order mark, little-endian.
  static QByteArray Utf16(const char16_t* ATexte) {
    // The explicit length belongs to the two mark bytes. The text is copied as it lies in memory,
    // so it agrees with the mark on a little-endian machine.
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(ATexte), qsizetype(std::char_traits<char16_t>::length(ATexte) * 2));
  }
  static IRef<TMSNorvikSpellChecker> Nouveau() { return IRef<TMSNorvikSpellChecker>(Creer<TMSNorvikSpellChecker>()); }
  // An error reads start+length:action:word. In "Bonjour monde", a line break and "ortografe", the
  // first line has 13 characters and the break counts as one, which gives 14+9:1:ortografe.
  static QStringList Erreurs(const IRef<TMSNorvikSpellChecker>& ACorrecteur, const String& ATexte) {
    TListeErreursOrthographe Liste;
    EXPECT_TRUE(ACorrecteur->Verifier(ATexte, Liste));
    QStringList Resultat;
    for (const TSpellingErrorRec& Erreur : Liste)
      Resultat << Format(u"%d+%d:%d:%s"_s, {Integer(Erreur.Start), Integer(Erreur.Length),
                                            Integer(Erreur.CorrectiveAction), Erreur.Word});
    return Resultat;
  }
};

}  // namespace

// The star marks a word separated from the previous one by blanks alone. "aujourd’hui" has it;
// "peut-être" follows a comma and "dit-il" follows a number, which is not a word itself, so they
// do not.
TEST(DecoupageMots, ElisionsEtTraitsDUnionFontUnMot) {
  const String Texte = u"L'avion, peut-être aujourd’hui : 12 dit-il"_s;
  QStringList Mots;
  for (const TMotTexte& Mot : DecouperMots(Texte))
    Mots << Texte.mid(Mot.Debut, Mot.Longueur) + (Mot.SuitMotPrecedent ? u"*"_s : u""_s);
  EXPECT_EQ(Mots, (QStringList{u"L'avion"_s, u"peut-être"_s, u"aujourd’hui*"_s, u"dit-il"_s}));
}

TEST(NomsDesLangues, IcuEnFrancaisEtDictionnairesHunspell) {
  EXPECT_EQ(NomLocaliseLangue(u"fr-FR"_s), u"français (France)"_s);
  EXPECT_EQ(NomLocaliseLangue(u"de_DE"_s), u"allemand (Allemagne)"_s);
  // Unknown tags, malformed ones and the empty string all give an empty name, which callers can
  // test for.
  for (const String& Inconnu : {u"zz-QQ"_s, u"x"_s, u"fr/../.."_s, String()})
    EXPECT_TRUE(NomLocaliseLangue(Inconnu).isEmpty()) << Inconnu.toStdString();
  // Hunspell's form is a lower-case language, an underscore and an upper-case country, whatever
  // the case and separator given; a language alone stays alone.
  EXPECT_EQ(NomDictionnaireHunspell(u"FR-fr"_s), u"fr_FR"_s);
  EXPECT_EQ(NomDictionnaireHunspell(u"fr"_s), u"fr"_s);
  // One package holds every French dictionary; German has one per country.
  for (const auto& [Langue, Paquet] : {std::pair{u"fr-FR"_s, u"hunspell-fr"_s},
                                       {u"FR_ca"_s, u"hunspell-fr"_s},
                                       {u"fr"_s, u"hunspell-fr"_s},
                                       {u"de-DE"_s, u"hunspell-de-de"_s},
                                       {u"en_GB"_s, u"hunspell-en-gb"_s},
                                       {u"es-ES"_s, u"hunspell-es"_s}})
    EXPECT_EQ(PaquetDictionnaireHunspell(Langue), Paquet) << Langue.toStdString();
}

// Three kinds of folder are prepared: one with a file, one known by name but without a file, and
// one with neither, which must be left out.
TEST_F(TEssaiCorrecteur, RecensementDesDossiersAvecEtSansDictionnaire) {
  const String Fichier = Langue(u"fr-FR"_s, "#LID 1036\r\nmonmot\r\nAutreMot\r\n");
  Langue(u"de-DE"_s);
  Langue(u"zz-QQ"_s);
  const auto Correcteur = Nouveau();
  // The default language comes first; a name without display name nor file makes no dictionary.
  EXPECT_EQ(Noms(Correcteur), (QStringList{u"fr-FR=français (France)+"_s, u"de-DE=allemand (Allemagne)"_s}));
  const TFileDicObj& Francais = *Dictionnaires(Correcteur).front();
  EXPECT_TRUE(Francais.Default);
  // The header line is kept apart from the words, so it can be written back without being taken
  // for one.
  EXPECT_EQ(Francais.DicFileHeaderLangID, u"#LID 1036"_s);
  EXPECT_EQ(Francais.FileLines, (QStringList{u"monmot"_s, u"AutreMot"_s}));
  EXPECT_EQ(Correcteur->GetLangue(), u"fr-FR"_s);
  EXPECT_EQ(Correcteur->GetNomLangue(), u"français (France)"_s);
  EXPECT_TRUE(Correcteur->EstDisponible());

  // Both names were seen: a rescan keeps every folder identified; a folder gone is marked, not dropped.
  QDir(DossierOrthographe() + u"de-DE"_s).removeRecursively();
  // The rescan updates the existing entries: the list keeps its two dictionaries, and the removed
  // folder only loses its identified mark.
  Correcteur->Actualiser(0);
  EXPECT_EQ(Dictionnaires(Correcteur).size(), 2u);
  EXPECT_TRUE(Dictionnaires(Correcteur)[0]->RepertoireDicoIdentifie);
  EXPECT_FALSE(Dictionnaires(Correcteur)[1]->RepertoireDicoIdentifie);
  // Scanning reads the file but must not rewrite it.
  EXPECT_EQ(Lire(Fichier), QByteArray("#LID 1036\r\nmonmot\r\nAutreMot\r\n"));
}

// Two spellings of the same language are two folders with one display name, so each name gets its
// tag in brackets to tell them apart.
TEST_F(TEssaiCorrecteur, MemesNomsAffichesSuivisDeLeurEtiquette) {
  Langue(u"fr-FR"_s, "");
  Langue(u"fr_FR"_s, "");
  EXPECT_EQ(Noms(Nouveau()),
            (QStringList{u"fr-FR=français (France) (fr-FR)+"_s, u"fr_FR=français (France) (fr_FR)+"_s}));
}

TEST_F(TEssaiCorrecteur, ErreursRepetitionsEtMotsDeLUtilisateur) {
  Langue(u"fr-FR"_s, "monmot\n");
  const auto Correcteur = Nouveau();
  // The line break counts one character, CR LF or LF alike.
  for (const String& Texte : {u"Bonjour monde\r\nortografe"_s, u"Bonjour monde\nortografe"_s})
    EXPECT_EQ(Erreurs(Correcteur, Texte), QStringList{u"14+9:1:ortografe"_s});
  // Only "le" is reported, with action 3: repetition ignores case but needs the two words side by
  // side. The comma, semicolon and full stop break the other pairs, and "MONMOT" is accepted
  // through the user's lower-case word.
  EXPECT_EQ(Erreurs(Correcteur, u"Le le chat, monmot, MONMOT; chat. Chat"_s), QStringList{u"3+2:3:le"_s});
  EXPECT_TRUE(Erreurs(Correcteur, u"L'avion vole peut-être aujourd'hui"_s).isEmpty());

  QStringList Suggestions;
  EXPECT_TRUE(Correcteur->Suggerer(u"ortografe"_s, Suggestions));
  EXPECT_TRUE(Suggestions.contains(u"orthographe"_s));

  Correcteur->IgnorerMots({u"ortografe"_s});
  // Ignoring a word again does not count it twice, hence two words in all.
  Correcteur->IgnorerMots({u"ortografe"_s, u"zorglub"_s});
  EXPECT_EQ(Correcteur->MotsIgnores().Nombre, 2);
  EXPECT_TRUE(Erreurs(Correcteur, u"ortografe zorglub"_s).isEmpty());
  // This refresh forgets the ignored words, so "zorglub" becomes an error again.
  Correcteur->Actualiser(2);
  EXPECT_EQ(Erreurs(Correcteur, u"zorglub"_s).size(), 1);
}

TEST_F(TEssaiCorrecteur, AjouterMotEcritLeDictionnaireDansSonEncodage) {
  const String Fichier = Langue(u"fr-FR"_s, Utf16(u"#LID 1036\r\néte\r\n"));
  const auto Correcteur = Nouveau();
  EXPECT_EQ(Dictionnaires(Correcteur).front()->FileLines, QStringList{u"éte"_s});
  // The blanks around the word are trimmed before it is stored.
  Correcteur->AjouterMot(u" zorglub "_s);
  // The same word in another case is a duplicate and adds no line, so the file below gains only
  // one.
  Correcteur->AjouterMot(u"ZORGLUB"_s);
  // The file keeps its UTF-16 encoding, byte-order mark and header, and the new word goes at the
  // end with a CR LF.
  EXPECT_EQ(Lire(Fichier), Utf16(u"#LID 1036\r\néte\r\nzorglub\r\n"));
  EXPECT_TRUE(Erreurs(Correcteur, u"Zorglub"_s).isEmpty());

  // A new dictionary is written in UTF-8; a write that fails keeps the words as they were.
  DefinirLanguesPrefereesThread({0x080C});
  // Creates a directory where the file should be, so opening it for writing is bound to fail.
  QDir().mkpath(DossierOrthographe() + u"FR-BE/default.dic"_s);
  const auto Belge = Nouveau();
  EXPECT_EQ(Belge->GetLangue(), u"FR-BE"_s);
  EXPECT_LEVE(Belge->AjouterMot(u"zorglub"_s), EFCreateError, CommencePar(u"Impossible de créer le fichier"_s));
  // The word is not left in memory after the failed write, so the list and the disk still agree.
  EXPECT_TRUE(Dictionnaires(Belge).front()->FileLines.isEmpty());
}

TEST_F(TEssaiCorrecteur, SetLangueExacteEtDictionnaireManquant) {
  Langue(u"fr-FR"_s, "");
  Langue(u"fr-CA"_s, "");
  Langue(u"de-DE"_s, "");
  const auto Correcteur = Nouveau();
  // The tag is compared with its case: "FR-ca" matches no folder and the language stays as it was.
  Correcteur->SetLangue(u"FR-ca"_s);
  EXPECT_EQ(Correcteur->GetLangue(), u"fr-FR"_s);
  Correcteur->SetLangue(u"fr-CA"_s);
  EXPECT_EQ(Correcteur->GetLangue(), u"fr-CA"_s);
  // No Hunspell dictionary for German: the previous language stays, still checking.
  Correcteur->SetLangue(u"de-DE"_s);
  EXPECT_EQ(Correcteur->GetLangue(), u"fr-CA"_s);
  EXPECT_TRUE(Correcteur->EstDisponible());
  // The language name is escaped for HTML, and the package to install comes from the same function
  // as for the other languages.
  EXPECT_EQ(TGenHTML::SpellCheckerNotSupported(u"<allemand>"_s, PaquetDictionnaireHunspell(u"de-DE"_s)),
            u"Le chargement du correcteur pour la langue « &lt;allemand&gt; » a échoué.<br />Soit la langue a été "
            u"installée sans son module de correcteur orthographique soit des mises à jour sont en attente.<br />"
            u"Installez le dictionnaire Hunspell « hunspell-de-de » pour régler le problème."_s);
}

TEST_F(TEssaiCorrecteur, SansDossierLaLanguePrefereeEnMajusculesSansFichier) {
  const auto Correcteur = Nouveau();
  // With no folder on disk the preferred language still gets an entry, its tag in upper case and
  // without the plus sign because there is no file.
  EXPECT_EQ(Noms(Correcteur), QStringList{u"FR-FR=français (France)"_s});
  EXPECT_TRUE(Correcteur->EstDisponible());

  // A preferred language that Hunspell does not know: no checker, nothing checked.
  DefinirLanguesPrefereesThread({0x0407});
  const auto Allemand = Nouveau();
  // Starts with one error in it, so that the empty list below proves it was cleared even though
  // the check failed.
  TListeErreursOrthographe Liste{{}};
  EXPECT_FALSE(Allemand->Verifier(u"ortografe"_s, Liste));
  EXPECT_TRUE(Liste.empty());
  EXPECT_FALSE(Allemand->EstDisponible());
  EXPECT_TRUE(Allemand->GetLangue().isEmpty());
  // Filled beforehand for the same reason: a failed call must not leave old suggestions behind.
  QStringList Suggestions{u"x"_s};
  EXPECT_FALSE(Allemand->Suggerer(u"ortografe"_s, Suggestions));
  EXPECT_TRUE(Suggestions.isEmpty());
}

TEST_F(TEssaiCorrecteur, TSpellNorvikTientLeCorrecteur) {
  IRef<INorvikSpellChecker> Correcteur;
  // The holder is static, so this also requires that no earlier test left a checker in it.
  EXPECT_FALSE(TSpellNorvik::TryGet(Correcteur));
  TSpellNorvik::Init(IRef<INorvikSpellChecker>(Nouveau()));
  EXPECT_TRUE(TSpellNorvik::TryGet(Correcteur));
  EXPECT_TRUE(Correcteur->GetActif());
  // Releases the shared checker, after which the lookup also clears the variable it was given.
  TSpellNorvik::SetNil();
  EXPECT_FALSE(TSpellNorvik::TryGet(Correcteur));
  EXPECT_FALSE(Correcteur);
}
