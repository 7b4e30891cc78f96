/*
 * Checks the wording, the error state and the stored forms of the two results of a mail run,
 * TResultatEnvoiMailServeur and TResultatEnvoiCourrier. Tables of cases give the counts and
 * recipients, a shared template fills either class from them, and the text obtained is compared
 * whole. The results are then written and read back, in binary through a memory stream or as a
 * journal element in XML, to show what each form keeps. The last test gives the XML reader
 * elements with missing or malformed values.
 */
#include "messagerie/serveur/ResultatEnvoiMailServeur.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "objets/serialisation/SerialisationXml.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// One run and the message expected of it. The total is not given: it is Succes + Echecs, so 1 and
// 2 must be worded "sur 3".
struct TCasMessage {
  Integer Succes;
  Integer Echecs;
  QStringList Destinataires;
  String Attendu;
};

// Serves both result classes, which share SetNombres and AjouterDestinataire. Attendu is not used
// here, so a caller that needs just the object may leave it empty.
template <class T>
IRef<T> Resultat(const TCasMessage& ACas) {
  const IRef<T> LResultat = Creer<T>();
  LResultat->SetNombres(ACas.Succes, ACas.Echecs);
  for (const String& Destinataire : ACas.Destinataires)
    LResultat->AjouterDestinataire(Destinataire);
  return LResultat;
}

// The object read back from its binary form, by its class name.
IRef<IResultat> AllerRetourBinaire(const IRef<IResultat>& AResultat) {
  TBytesStream Flux;
  {
    // The block ends the writer's life before the stream is rewound, so writing is over when
    // reading starts.
    const TPossede Ecriture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    Ecriture->EcrireObjet(AResultat, &TFSTout::Classe);
  }
  // Writing left the position at the end, where there would be nothing to read.
  Flux.SetPosition(0);
  const TPossede Lecture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
  return Interroger<IResultat>(Lecture->LireObjet(&TFSTout::Classe));
}

TEST(ResultatEnvoiMailServeur, Message) {
  // The cases follow the changes of wording: nothing to send, one or several sent, one or several
  // failed, then both. With 0 and 2 the ratio counts what was sent, "(0/2)", and the heading of
  // the recipients stays even with none to list. With 1 and 2 the recipients are added as b then a
  // and come out as a then b, one per line after a tab; a single recipient stays in the sentence.
  const TCasMessage Cas[] = {
      {0, 0, {}, u"Aucun e-mail n'a été envoyé"_s},
      {1, 0, {}, u"Le courrier électronique a été envoyé au serveur avec succès."_s},
      {3, 0, {}, u"Les 3 courriers électroniques ont été envoyés au serveur avec succès."_s},
      {0, 1, {u"a@exemple.fr"_s}, u"L'e-mail n'a pas pu être envoyé.\r\nLe destinataire concerné est a@exemple.fr."_s},
      {0, 2, {}, u"Aucun e-mail n'a été envoyé (0/2).\r\nLes destinataires concernés sont :"_s},
      {1,
       2,
       {u"b@exemple.fr"_s, u"a@exemple.fr"_s},
       u"Un courrier électronique sur 3 a été envoyé au serveur avec succès.\r\n"
       "2 courriers électroniques sur 3 n'ont pas pu être envoyés.\r\n"
       "Les destinataires concernés sont :\r\n\ta@exemple.fr\r\n\tb@exemple.fr"_s},
      {2,
       1,
       {u"a@exemple.fr"_s},
       u"2 courriers électroniques sur 3 ont été envoyés au serveur avec succès.\r\n"
       "Un courrier électronique sur 3 n'a pas pu être envoyé.\r\nLe destinataire concerné est a@exemple.fr."_s},
  };
  for (const TCasMessage& LCas : Cas) {
    const IRef<TResultatEnvoiMailServeur> LResultat = Resultat<TResultatEnvoiMailServeur>(LCas);
    EXPECT_EQ(LResultat->GetMessage(), LCas.Attendu);
    // Failures alone make an error: a run with nothing to send, 0 and 0, is not one.
    EXPECT_EQ(LResultat->EstErreur(), LCas.Echecs != 0);
    // The counts and recipients travel.
    EXPECT_EQ(AllerRetourBinaire(LResultat)->GetMessage(), LCas.Attendu);
  }
}

TEST(ResultatEnvoiCourrier, ResumesEtMessage) {
  // Titre, Couleur and Texte are the parts of the HTML summary, which is shorter than the message.
  // With 2 sent and 1 failed, the message has a line for each count, while the summary keeps the
  // failures over the total, "1/3". A run with nothing to send has neither title nor colour, but
  // the tags around them remain.
  const struct {
    TCasMessage Cas;
    String Titre;
    String Couleur;
    String Texte;
  } Cas[] = {
      {{0, 0, {}, u"Aucun e-mail n'a été envoyé"_s}, String(), String(), u"Aucun e-mail n'a été envoyé"_s},
      {{3, 0, {}, u"Les 3 courriers électroniques ont été envoyés avec succès."_s},
       u"L'envoi est terminé"_s,
       u"#000000"_s,
       u"Les 3 courriers électroniques ont été envoyés avec succès."_s},
      {{0, 1, {u"a@exemple.fr"_s}, u"L'e-mail n'a pas pu être envoyé.\r\nLe destinataire concerné est a@exemple.fr."_s},
       u"L'envoi a échoué"_s,
       u"#FF0000"_s,
       u"L'e-mail n'a pas pu être envoyé."_s},
      {{2,
        1,
        {u"a@exemple.fr"_s},
        u"2 courriers électroniques sur 3 ont été envoyés avec succès.\r\n"
        "Un courrier électronique sur 3 n'a pas pu être envoyé.\r\nLe destinataire concerné est a@exemple.fr."_s},
       u"L'envoi a échoué"_s,
       u"#FF0000"_s,
       u"Certains e-mails n'ont pas été envoyés : 1/3."_s},
      {{1,
        2,
        {u"a@exemple.fr"_s},
        u"Un courrier électronique sur 3 a été envoyé avec succès.\r\n"
        "Certains e-mails n'ont pas été envoyés : 2/3.\r\n"
        "Le destinataire concerné est a@exemple.fr."_s},
       u"L'envoi a échoué"_s,
       u"#FF0000"_s,
       u"Certains e-mails n'ont pas été envoyés : 2/3."_s},
  };
  for (const auto& LCas : Cas) {
    const IRef<TResultatEnvoiCourrier> LResultat = Resultat<TResultatEnvoiCourrier>(LCas.Cas);
    // The class answers GetMessage through two interfaces. Going through TResultat picks the
    // result's message, with its recipients; through IEvenementJournal it would be the journal's
    // line, which ends with the errors.
    EXPECT_EQ(IRef<IResultat>(static_cast<TResultat*>(LResultat.Get()))->GetMessage(), LCas.Cas.Attendu);
    EXPECT_EQ(LResultat->GetResumeHtml(), u"<p><span style=\"font-size: 24px;font-weight: bold;\">"_s + LCas.Titre +
                                              u"</span><br/><span style=\"color: "_s + LCas.Couleur + u";\">"_s +
                                              LCas.Texte + u"</span></p>"_s);
  }
}

// Written into its journal element and read back, a run keeps everything but the empty error messages; the
// recipients are not in clear in the element.
TEST(ResultatEnvoiCourrier, EvenementDuJournalEnXml) {
  // The first recipient has quotes, angle brackets and an accent, characters that XML or a narrow
  // encoding could spoil on the way.
  const IRef<TResultatEnvoiCourrier> Ecrit =
      Resultat<TResultatEnvoiCourrier>({2, 1, {u"\"Léa\" <lea@exemple.fr>"_s, u"b@exemple.fr"_s}, String()});
  Ecrit->SetUtilisateur(3, 42);
  Ecrit->Ajouter(TErreur::CreateMessage(u"Boîte pleine"_s));
  // An error without text, written after a real one: the element must hold a single Erreur.
  Ecrit->Ajouter(TErreur::CreateMessage(String()));
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"EVENT"_s);
  // The element is created first, under the name the journal uses, and the serialiser fills it
  // with the attributes and children of the event.
  TFSSerialisationXml::SerialiserDansXml(Document.documentElement(), IRef<IEvenementJournal>(Ecrit));
  const String Xml = TXMLUtils::DocumentEnChaine(Document, false);
  // The reader receives an element and no class, so this attribute is what tells it which object
  // to create.
  EXPECT_TRUE(Xml.contains(u"metainfo=\"TRESULTATENVOICOURRIER\""_s)) << Xml.toStdString();
  EXPECT_TRUE(Xml.contains(u"genreUtilisateur=\"3\" identUtilisateur=\"42\""_s)) << Xml.toStdString();
  EXPECT_TRUE(Xml.contains(u"<NbSucces>2</NbSucces><NbEchec>1</NbEchec>"_s)) << Xml.toStdString();
  EXPECT_TRUE(Xml.contains(u"<Erreurs><Erreur>Boîte pleine</Erreur></Erreurs>"_s)) << Xml.toStdString();
  // Both recipients contain this domain, so one search covers the two.
  EXPECT_FALSE(Xml.contains(u"exemple.fr"_s)) << Xml.toStdString();

  const IRef<IEvenementEnvoiCourrier> Lu =
      Interroger<IEvenementEnvoiCourrier>(TFSSerialisationXml::DeserialiserDepuisXml(Document.documentElement()));
  ASSERT_TRUE(Lu);
  // The cast checks nothing at run time; it holds because the metainfo of the element just read
  // names this very class.
  const auto* const Objet = static_cast<TResultatEnvoiCourrier*>(Lu.Get());
  EXPECT_EQ(Objet->GetGenreUtilisateur(), 3);
  EXPECT_EQ(Objet->GetIdentUtilisateur(), 42);
  // The recipients, unreadable in the element, come back as they were added, quotes and accent
  // included.
  EXPECT_EQ(Objet->GetDestinataires(), Ecrit->GetDestinataires());
  EXPECT_EQ(Lu->GetResumeTexte(), Ecrit->GetResumeTexte());
  // The journal's line: the message, then the error kept.
  const String Ligne = IRef<IEvenementJournal>(Lu)->GetMessage();
  EXPECT_TRUE(Ligne.startsWith(Lu->GetResumeTexte())) << Ligne.toStdString();
  EXPECT_TRUE(Ligne.endsWith(u"Boîte pleine"_s)) << Ligne.toStdString();
  // Two errors were added and one comes back, the one with a text.
  EXPECT_EQ(Interroger<IResultat>(Lu)->GetNombreSousResultats(), 1);

  // The serialised form does not carry the user.
  const IRef<IResultat> Binaire = AllerRetourBinaire(IRef<IResultat>(static_cast<TResultat*>(Ecrit.Get())));
  // Here the class comes from the binary form, so the cast is checked: another class would give
  // null and stop the test at the next line.
  const auto* const ObjetBinaire = dynamic_cast<TResultatEnvoiCourrier*>(Binaire.Get());
  ASSERT_TRUE(ObjetBinaire);
  // 42 was set before writing; the object read back has the 0 of a new one, although its message
  // is the same.
  EXPECT_EQ(ObjetBinaire->GetIdentUtilisateur(), 0);
  EXPECT_EQ(Binaire->GetMessage(), IRef<IResultat>(static_cast<TResultat*>(Ecrit.Get()))->GetMessage());
}

TEST(ResultatEnvoiCourrier, EvenementIllisible) {
  // The texts given are well-formed XML, so the error expected comes from reading the values and
  // not from parsing the document.
  const auto Lire = [](const String& AXml) {
    const IDOMDocument Document = IDOMDocument::DepuisTexte(AXml);
    return TFSSerialisationXml::DeserialiserDepuisXml(Document.documentElement());
  };
  // genreUtilisateur is missing and is not taken as 0: it is read as an empty text, which the
  // error quotes as ''.
  EXPECT_LEVE(Lire(u"<EVENT metainfo=\"TRESULTATENVOICOURRIER\" identUtilisateur=\"1\"/>"_s), EConvertError,
              Contient(u"''"_s));
  EXPECT_LEVE(Lire(u"<EVENT metainfo=\"TRESULTATENVOICOURRIER\" genreUtilisateur=\"1\" identUtilisateur=\"1\">"
                   "<NbSucces>deux</NbSucces></EVENT>"_s),
              EConvertError, Contient(u"deux"_s));
  // ABCD is made of hexadecimal digits and is still refused: digits alone do not make a recipient,
  // and the whole event fails rather than losing one address.
  EXPECT_LEVE(Lire(u"<EVENT metainfo=\"TRESULTATENVOICOURRIER\" genreUtilisateur=\"1\" identUtilisateur=\"1\">"
                   "<Destinataires><Destinataire>ABCD</Destinataire></Destinataires></EVENT>"_s),
              EConvertError, u"Valeur héxadécimale incorrecte"_s);
}

}  // namespace
