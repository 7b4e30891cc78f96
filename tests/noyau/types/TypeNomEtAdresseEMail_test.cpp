/*
 * Checks how a name and an e-mail address become the text of a mail header. A name is cleaned when
 * the record is built and again when it is formatted, whereas an address is stored as given and
 * judged only by the formatting call, which throws on a bad one. Later tests gather formatted
 * records by recipient kind and check that a duplicate owns its characters.
 */
#include "noyau/types/TypeNomEtAdresseEMail.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using N = TypeNomEtAdresseEMail;

TEST(TypeNomEtAdresseEMail, NomNettoye) {
  const struct {
    const char16_t* Nom;
    const char16_t* Nettoye;
  } Cas[] = {
      {u"Jean \"Le Chef\" <Dupont>", u"Jean _Le Chef_ _Dupont_"},
      {u"Dupont\\", u"Dupont_"},
      // Nothing may end the header line.
      {u"Jean\r\nBcc: pirate@exemple.fr", u"Jean__Bcc: pirate@exemple.fr"},
      {u"A\tB\u0085C\u2028D\u2029E\u001BF", u"A_B_C_D_E_F"},
      {u"Élodie Müller-Ñúñez", u"Élodie Müller-Ñúñez"},
  };
  // The record is built through its constructor here, which already stores the cleaned name.
  for (const auto& C : Cas) {
    const QString Nom = QString::fromUtf16(C.Nom);
    const N E(Nom, u"jean@exemple.fr"_s);
    EXPECT_EQ(E.Nom, QString::fromUtf16(C.Nettoye)) << Nom.toStdString();
    // One unwanted character gives one "_", with no merging: "\r\n" becomes "__", so the length
    // never changes.
    EXPECT_EQ(E.Nom.size(), Nom.size());
    EXPECT_EQ(E.Adresse, u"jean@exemple.fr"_s);
  }
  // The null character is joined in as a QChar because QString::fromUtf16 stops at the first null
  // and would cut the table's text there.
  EXPECT_EQ(N::RemplacerCaracteresIndesirables(u"A"_s + QChar(0) + u"B"_s), u"A_B"_s);
}

// The accepted rows include letters beyond ASCII on both sides of the "@" and a domain of a single
// label. The refused ones include quoted local parts and bracketed IP addresses, which mail
// standards allow but this check does not.
TEST(TypeNomEtAdresseEMail, Adresses) {
  const struct {
    const char16_t* Adresse;
    bool Valide;
  } Cas[] = {
      {u"jean.dupont@exemple.fr", true},
      {u"j+tag_1!#$%&'*/=?^`{|}~-@sous-domaine.exemple.fr", true},
      {u"élodie@exemple.fr", true},
      {u"contact@café.fr", true},
      {u"root@localhost", true},
      {u"", false},
      {u"jean", false},
      {u"@exemple.fr", false},
      {u"jean@", false},
      {u"jean@@exemple.fr", false},
      {u"a@b@exemple.fr", false},
      {u".jean@exemple.fr", false},
      {u"jean.@exemple.fr", false},
      {u"jean..dupont@exemple.fr", false},
      {u"jean@exemple..fr", false},
      {u"jean@exemple.fr.", false},
      {u"jean@-exemple.fr", false},
      {u"jean@exemple_fr.fr", false},
      {u"jean dupont@exemple.fr", false},
      {u"jean@exemple.fr\r\nBcc: pirate@exemple.fr", false},
      {u"jean@exemple.fr>, <pirate@exemple.fr", false},
      {u"\"jean\"@exemple.fr", false},
      {u"jean@[192.168.0.1]", false},
      {u"jean@exemple.fr,pirate@exemple.fr", false},
      {u"je\u202Ean@exemple.fr", false},
  };
  for (const auto& C : Cas) {
    const QString Adresse = QString::fromUtf16(C.Adresse);
    SCOPED_TRACE(Adresse.toStdString());
    EXPECT_EQ(N::EstAdresseValide(Adresse), C.Valide);
    // Any text is kept by the record; only the header text refuses it.
    const N E(u"Jean"_s, Adresse);
    EXPECT_EQ(E.Adresse, Adresse);
    if (!C.Valide) {
      EXPECT_THROW(FormaterNomEtAdresse(E), EAdresseEMailIncorrecte);
    }
  }
  // Both limits are reached at once: 64 characters before the "@" and 63 in a domain label still
  // pass. The next two lines go one over each, 65 and then 64, and fail.
  EXPECT_TRUE(N::EstAdresseValide(QString(64, u'a') + u"@"_s + QString(63, u'b') + u".fr"_s));
  EXPECT_FALSE(N::EstAdresseValide(QString(65, u'a') + u"@exemple.fr"_s));
  EXPECT_FALSE(N::EstAdresseValide(u"a@"_s + QString(64, u'b') + u".fr"_s));
  // 256 characters in all, each label within its limit.
  EXPECT_FALSE(N::EstAdresseValide(u"a@"_s + QStringList(5, QString(50, u'b')).join(u'.')));
}

TEST(TypeNomEtAdresseEMail, MessageDErreur) {
  // The message quotes the cleaned name, so its line break shows as "_", while the address is
  // quoted as it was given.
  EXPECT_LEVE(FormaterNomEtAdresse(N(u"Jean\n"_s, u"jean@"_s)), EAdresseEMailIncorrecte,
              u"L'adresse électronique « jean@ » de « Jean_ » est incorrecte"_s);
  // With no name, the « de » part of the message is left out altogether.
  EXPECT_LEVE(FormaterNomEtAdresse(N({}, u"x"_s)), EAdresseEMailIncorrecte,
              u"L'adresse électronique « x » est incorrecte"_s);
  // A record built empty, as callers do before filling it, cannot be written as it is.
  EXPECT_LEVE(FormaterNomEtAdresse(N()), EAdresseEMailIncorrecte, u"L'adresse électronique «  » est incorrecte"_s);
}

TEST(TypeNomEtAdresseEMail, Formatage) {
  EXPECT_EQ(FormaterNomEtAdresse(N(u"Jean Dupont"_s, u"jean@exemple.fr"_s)), u"\"Jean Dupont\" <jean@exemple.fr>"_s);
  // Without a name the address stands alone, with neither quotes nor angle brackets, and the
  // String conversion follows the same rule.
  EXPECT_EQ(String(N({}, u"jean@exemple.fr"_s)), u"jean@exemple.fr"_s);
  // A name made only of unwanted characters is not empty after cleaning, so it keeps the quoted
  // form.
  EXPECT_EQ(FormaterNomEtAdresse(N(u"\r\n"_s, u"jean@exemple.fr"_s)), u"\"__\" <jean@exemple.fr>"_s);

  // Fields set one by one are cleaned and checked all the same.
  N Brut;
  // Assigning the field bypasses the constructor, so only the cleaning done while formatting can
  // catch this. The quote, the carriage return and the line feed become three "_".
  Brut.Nom = u"X\"\r\nBcc: pirate@exemple.fr"_s;
  Brut.Adresse = u"jean@exemple.fr"_s;
  EXPECT_EQ(FormaterNomEtAdresse(Brut), u"\"X___Bcc: pirate@exemple.fr\" <jean@exemple.fr>"_s);
  Brut.Adresse = u"jean@exemple.fr>\r\nBcc: <pirate@exemple.fr"_s;
  EXPECT_THROW(FormaterNomEtAdresse(Brut), EAdresseEMailIncorrecte);
}

TEST(TypeNomEtAdresseEMail, Destinataires) {
  TypeDestinatairesEMail D;
  EXPECT_TRUE(GetDestinatairesFormates(D).isEmpty());
  // This kind is filled before gdeDirect yet comes last in the result: the order follows the kind,
  // not the insertion.
  D[TypeGenreDestinataireEMail::gdeEnCopieCachee] = {N({}, u"c@exemple.fr"_s)};
  D[TypeGenreDestinataireEMail::gdeDirect] = {N(u"A"_s, u"a@exemple.fr"_s), N({}, u"b@exemple.fr"_s)};
  EXPECT_EQ(GetDestinatairesFormates(D),
            (QStringList{u"\"A\" <a@exemple.fr>"_s, u"b@exemple.fr"_s, u"c@exemple.fr"_s}));
  EXPECT_EQ(FormaterNomsEtAdresses(D[TypeGenreDestinataireEMail::gdeEnCopie]), QStringList{});
}

TEST(TypeNomEtAdresseEMail, DupliquerSansPartage) {
  const N Original(u"Jean"_s, u"jean@exemple.fr"_s);
  const N Copie = Original.Dupliquer();
  EXPECT_EQ(Copie.Nom, Original.Nom);
  EXPECT_EQ(Copie.Adresse, Original.Adresse);
  // Plain QString copies share one buffer until one is modified. Both records are const, so
  // constData() cannot detach them and differing pointers prove that Dupliquer made separate
  // buffers.
  EXPECT_NE(Copie.Nom.constData(), Original.Nom.constData());
  EXPECT_NE(Copie.Adresse.constData(), Original.Adresse.constData());
}

}  // namespace
