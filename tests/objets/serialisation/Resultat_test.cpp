/*
 * Checks result trees, their text formats and their binary form. Small trees built by Arbre are
 * walked, formatted, written by a binary formatter and read back. Other tests assemble the bytes
 * by hand with Chaine and Entier, which mirror the layout the formatter reads, so that a stream
 * can hold an object of the wrong kind. A static count of live exceptions then tells whether
 * reading released what it refused.
 */
#include "objets/serialisation/Resultat.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

IRef<IResultat> Erreur(const QString& AMessage) { return TErreur::CreateMessage(AMessage); }

// A ('B' ('C'), 'D').
IRef<IResultat> Arbre() {
  // Uses both directions of attachment, Ajouter on the parent and AjouterA on the child, so the
  // tests that use this tree cover the two.
  const IRef<IResultat> LA = Erreur(u"A"_s);
  const IRef<IResultat> LB = Erreur(u"B"_s);
  LB->Ajouter(Erreur(u"C"_s));
  LA->Ajouter(LB);
  Erreur(u"D"_s)->AjouterA(LA);
  return LA;
}

// An exception that counts its live instances, to see that none read from a peer is left behind.
class EEssaiVivante final : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(EEssaiVivante, EExceptionSerialisable);

  EEssaiVivante() { ++Vivantes; }
  // Copies must count as well, since the destructor decrements for every instance; an uncounted
  // copy would drive the total below zero and hide a leak.
  EEssaiVivante(const EEssaiVivante& AAutre) : EExceptionSerialisable(AAutre) { ++Vivantes; }
  ~EEssaiVivante() override { --Vivantes; }
  static inline int Vivantes = 0;
};

TBytes Chaine(const char* ATexte) {
  const TBytes LOctets(ATexte);
  // The prefix counts bytes, not characters, and no terminator follows: "Echec" becomes 05 00 00
  // 00 on a little-endian machine, then its five letters.
  const Integer Longueur = static_cast<Integer>(LOctets.size());
  return TBytes(reinterpret_cast<const char*>(&Longueur), 4) + LOctets;
}

TBytes Entier(Integer AValeur) { return TBytes(reinterpret_cast<const char*>(&AValeur), 4); }

QStringList Messages(const TTableauResultats& AResultats) {
  QStringList LMessages;
  for (const IRef<IResultat>& LResultat : AResultats)
    LMessages.append(LResultat->GetMessage());
  return LMessages;
}

TEST(TResultat, LArbreSeParcourtEnProfondeurEtSeFormate) {
  const IRef<IResultat> LA = Arbre();
  // The root is left out and children come before siblings: C, under B, precedes D.
  EXPECT_EQ(Messages(LA->GetTousLesResultats()), (QStringList{u"B"_s, u"C"_s, u"D"_s}));
  EXPECT_EQ(FormaterResultat(LA, {}), u"A\r\n\r\nDétail :\r\n\r\nB\r\nC\r\nD"_s);
  EXPECT_EQ(FormaterResultat(LA, {TypeOptionFormaterResultat::ofrUneLigne}), u"A (Détail : B - C - D)"_s);
  // Unlike GetTousLesResultats, this text starts with the root's own message.
  EXPECT_EQ(TexteResultatEtDetails(LA, false, u"|"_s), u"A|B|C|D"_s);
  // Without sub-results the detail part disappears altogether, brackets included.
  EXPECT_EQ(FormaterResultat(Erreur(u"Seul"_s), {TypeOptionFormaterResultat::ofrUneLigne}), u"Seul"_s);
}

TEST(TResultat, LesDrapeauxEtLesAjoutsSuiventLaClasse) {
  const IRef<IResultat> LResultat = Creer<TResultat>();
  EXPECT_TRUE(LResultat->GetMessage().isEmpty());
  EXPECT_FALSE(LResultat->EstErreur());
  EXPECT_FALSE(LResultat->EstAnnulation());
  EXPECT_TRUE(IRef<IErreur>(Creer<TErreur_>())->EstErreur());
  // Adding null is accepted and leaves the count at zero.
  LResultat->Ajouter(nullptr);
  EXPECT_EQ(LResultat->GetNombreSousResultats(), 0);

  // Starts null on purpose: AjouterDansErreur has to create the summary error with the given
  // message, then place x beneath it.
  IRef<IErreur> Resume;
  Interroger<IErreur>(Erreur(u"x"_s))->AjouterDansErreur(Resume, u"Résumé"_s);
  ASSERT_TRUE(Resume);
  EXPECT_EQ(Resume->GetMessage(), u"Résumé"_s);
  EXPECT_EQ(Messages(Resume->GetSousResultats()), QStringList{u"x"_s});
}

TEST(TResultat, UneErreurAUneFormeBinaireFixeEtRevientEntiere) {
  TBytesStream LFlux;
  {
    // The inner block destroys the writer before the bytes are examined, while the stream outlives
    // it for the reading below.
    const TPossede LEcriture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
    LEcriture->EcrireObjet(Erreur(u"Echec"_s), &TFSTout::Classe);
    LEcriture->EcrireObjet(Arbre(), &TFSTout::Classe);
  }
  // Fixes the layout byte for byte: name length 7, the class name, a sub-result count of 0, then
  // message length 5 and the message, 24 bytes in all. The second object follows, hence a prefix
  // check.
  EXPECT_TRUE(LFlux.Bytes().startsWith(TBytes::fromHex("07000000") + "TERREUR" + TBytes::fromHex("00000000 05000000") +
                                       "Echec"));

  // Writing left the position at the end; the reader must start from the first byte and take the
  // objects in the order they were written.
  LFlux.SetPosition(0);
  const TPossede Lecture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  const IRef<IResultat> LEchec = Interroger<IResultat>(Lecture->LireObjet(&TFSTout::Classe));
  const IRef<IResultat> LArbre = Interroger<IResultat>(Lecture->LireObjet(&TFSTout::Classe));
  ASSERT_TRUE(LEchec && LArbre);
  EXPECT_EQ(LEchec->GetMessage(), u"Echec"_s);
  EXPECT_EQ(FormaterResultat(LArbre, {}), FormaterResultat(Arbre(), {}));
}

// An exception where a result is expected is not kept, and freed: a peer could otherwise make each call
// leave memory behind.
TEST(TResultat, UneExceptionAuLieuDUnResultatEstLiberee) {
  // The class must be declared before reading, so that its name in the stream leads to a real
  // instance; otherwise the count would prove nothing.
  EEssaiVivante::DeclarerMetaInfoClasse();
  const TBytes LException = Chaine("EESSAIVIVANTE") + Chaine("intrus");
  // Two sub-results are announced and both are exceptions. The parent's message comes after them,
  // so reading it correctly shows that each intruder was consumed in full, 27 bytes apiece.
  const TBytes LErreur = Chaine("TERREUR") + Entier(2) + LException + LException + Chaine("Echec");
  {
    TBytesStream LFlux(LErreur);
    const TPossede Lecture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
    const IRef<IResultat> Lu = Interroger<IResultat>(Lecture->LireObjet(&TFSTout::Classe));
    ASSERT_TRUE(Lu);
    EXPECT_EQ(Lu->GetMessage(), u"Echec"_s);
    EXPECT_EQ(Lu->GetNombreSousResultats(), 0);
  }
  EXPECT_EQ(EEssaiVivante::Vivantes, 0);

  const std::unique_ptr<Exception> LResultat =
      OctetsEnException(Chaine("ERESULTAT") + Chaine("Message") + LException, nullptr);
  // Checked while LResultat is still alive: the intruder is already gone, and the exception keeps
  // its message without it.
  EXPECT_EQ(EEssaiVivante::Vivantes, 0);
  EXPECT_EQ(LResultat->Message(), u"Message"_s);

  // Cut short after the intruder: the error read so far goes too.
  EXPECT_LEVE(
      OctetsEnException(Chaine("ERESULTAT") + Chaine("M") + Chaine("TERREUR") + Entier(2) + LException, nullptr),
      Exception, u"Erreur de lecture du flux"_s);
  EXPECT_EQ(EEssaiVivante::Vivantes, 0);
}

}  // namespace
