/*
 * Checks what the duration formatters share: the reading error, and the static helpers that group
 * digits, pad numbers and scan characters. The error is built from the text that was refused, with
 * an optional detail pattern and its arguments. It is then attached to another result, written to
 * a stream and read back, which shows that it behaves like any other result.
 */
#include "objets/durees/FormateurDuree.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

TEST(FormateurDuree, MessageDErreur) {
  EXPECT_EQ(TErreurChaineEnDuree::Create(u"abc"_s)->GetMessage(),
            u"Impossible de convertir en durée la chaîne \"abc\"."_s);
  // The refused text comes first, then a detail pattern with its own arguments; 75 replaces the
  // %d.
  EXPECT_EQ(TErreurChaineEnDuree::Create(u"2h75"_s, u"Nombre de minutes incorrect \"%d\"."_s, {75})->GetMessage(),
            u"Impossible de convertir en durée la chaîne \"2h75\". Nombre de minutes incorrect \"75\"."_s);
  // The text is an argument, never a pattern.
  EXPECT_EQ(TErreurChaineEnDuree::Create(u"100%d"_s)->GetMessage(),
            u"Impossible de convertir en durée la chaîne \"100%d\"."_s);
}

// A reading error is a result like another: it joins a tree, and a peer reads it back as an error.
TEST(FormateurDuree, LErreurDeLectureRejointUnArbreDeResultats) {
  const IRef<IErreur> Resume = TErreur::CreateMessage(u"Saisie refusée"_s);
  // Attaches the error under Resume, so formatting Resume shows it as a detail.
  TErreurChaineEnDuree::Create(u"2h75"_s, u"Nombre de minutes incorrect \"%d\"."_s, {75})->AjouterA(Resume);
  EXPECT_EQ(FormaterResultat(Resume, {TypeOptionFormaterResultat::ofrUneLigne}),
            u"Saisie refusée (Détail : Impossible de convertir en durée la chaîne \"2h75\". Nombre de minutes "
            u"incorrect \"75\".)"_s);

  TBytesStream LFlux;
  {
    // The inner block destroys the writer before the stream is rewound and read.
    const TPossede Ecriture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
    Ecriture->EcrireObjet(Resume, &TFSTout::Classe);
  }
  // Writing leaves the position at the end, so without this the reader would find nothing.
  LFlux.SetPosition(0);
  const TPossede Lecture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  const IRef<IResultat> Lu = Interroger<IResultat>(Lecture->LireObjet(&TFSTout::Classe));
  ASSERT_TRUE(Lu);
  EXPECT_EQ(FormaterResultat(Lu, {}), FormaterResultat(Resume, {}));
  // The nested result has to come back as an error, not merely with the same text.
  EXPECT_TRUE(Lu->GetSousResultats().first()->EstErreur());
}

TEST(FormateurDuree, InsererSeparateurMilliers) {
  struct Cas {
    const char16_t* Nombre;
    const char16_t* Separateur;
    const char16_t* Attendu;
  };
  // Digits are grouped by three from the right of the integer part. The sign does not count as a
  // digit, so -123456 gets no separator right after the minus, and the decimals after the comma
  // are left alone. An empty separator returns the number unchanged.
  for (const Cas& C : {Cas{u"1234567", u" ", u"1 234 567"}, Cas{u"123", u" ", u"123"},
                       Cas{u"1234,50", u".", u"1.234,50"}, Cas{u"-123456,00", u" ", u"-123 456,00"},
                       Cas{u"-1234", u" ", u"-1 234"}, Cas{u"1234567", u"", u"1234567"}, Cas{u"", u" ", u""}}) {
    EXPECT_EQ(TCustomFormateurDuree::InsererSeparateurMilliers(QString::fromUtf16(C.Nombre),
                                                               QString::fromUtf16(C.Separateur)),
              QString::fromUtf16(C.Attendu))
        << QString::fromUtf16(C.Nombre).toStdString();
  }
  EXPECT_EQ(TCustomFormateurDuree::EntierAvecSeparateur(1234, u"\u00A0"_s), u"1\u00A0234"_s);
  EXPECT_EQ(TCustomFormateurDuree::DeuxChiffres(5), u"05"_s);
  // Two digits are a minimum: longer numbers are not cut.
  EXPECT_EQ(TCustomFormateurDuree::DeuxChiffres(123), u"123"_s);
}

TEST(FormateurDuree, LireCaracteres) {
  const QString Texte = u"1 2 3h"_s;
  qsizetype Position = 0;
  qsizetype Retire = 0;
  // The first set tells which characters are consumed, the second which are kept in the result.
  // The five characters of "1 2 3" are consumed and the spaces dropped.
  EXPECT_EQ(TCustomFormateurDuree::LireCaracteres(Texte, u"0123456789 "_s, u"0123456789"_s, Position, Retire),
            u"123"_s);
  EXPECT_EQ(Position, 5);
  // This is the index of the first dropped character, not a count: two spaces were dropped, the
  // first at index 1.
  EXPECT_EQ(Retire, 1);
  // The h at position 5 is not in the set, so nothing is read and Position does not move; the next
  // call starts from the same h. With nothing dropped, Retire is -1.
  EXPECT_EQ(TCustomFormateurDuree::LireCaracteres(Texte, u"0123456789"_s, u"0123456789"_s, Position, Retire),
            QString());
  EXPECT_EQ(Retire, -1);
  EXPECT_EQ(TCustomFormateurDuree::LireCaracteresGardes(Texte, u"Hh"_s, Position), u"h"_s);
  EXPECT_EQ(Position, 6);
}

}  // namespace
