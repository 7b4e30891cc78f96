#include "courrier/mime/EncodageEnteteMime.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodageEnteteMime, MorceauEnFormeQ) {
  const TypeMorceauEnteteMime Morceau = TypeMorceauEnteteMime::Create(u"\"Aé=?_.(x)"_s.toUtf8(), true);
  EXPECT_EQ(Morceau.ValeurEncodee, "=22A=C3=A9=3D=3F=5F=2E=28x=29");
  EXPECT_TRUE(Morceau.ContientUnCaractereEtendu && Morceau.ContientUnGuillemet && Morceau.ContientUneParenthese);
  EXPECT_EQ(Morceau.TailleValeur, 11);
  EXPECT_EQ(Morceau.TailleValeurEncodee, 29);
  const TypeMorceauEnteteMime SansAppariement = TypeMorceauEnteteMime::Create("\"(!*+-/09Zz)\"", false);
  EXPECT_FALSE(SansAppariement.ContientUnGuillemet || SansAppariement.ContientUneParenthese ||
               SansAppariement.ContientUnCaractereEtendu);
  EXPECT_EQ(SansAppariement.ValeurEncodee, "=22=28!*+-/09Zz=29=22");
}

TEST(EncodageEnteteMime, Entetes) {
  struct Cas {
    QString Entete;
    bool GuillemetsAparies;
    QString Attendu;
  };
  for (const Cas& C : {
           // Pure ASCII, even with quotes or an encoded-word opening, stays as it is.
           Cas{u"Subject: \"Bonjour\" =?x?="_s, true, u"Subject: \"Bonjour\" =?x?="_s},
           Cas{u"Subject: Réunion"_s, false, u"Subject: =?utf-8?Q?R=C3=A9union?="_s},
           // One blank between two encoded words is merged into one word.
           Cas{u"Subject: Été réunion"_s, false, u"Subject: =?utf-8?Q?=C3=89t=C3=A9=20r=C3=A9union?="_s},
           // Between them, a plain run that grows by more than 12 once encoded leaves two words.
           Cas{u"Subject: été 1.2.3.4.5.6 été"_s, false,
               u"Subject: =?utf-8?Q?=C3=A9t=C3=A9?= 1.2.3.4.5.6 =?utf-8?Q?=C3=A9t=C3=A9?="_s},
           // " a " grows by 4 only: merged.
           Cas{u"Subject: été a été"_s, false, u"Subject: =?utf-8?Q?=C3=A9t=C3=A9=20a=20=C3=A9t=C3=A9?="_s},
           // A quoted display name is encoded from quote to quote when quotes must stay paired.
           Cas{u"\"Émile Zola\" <ez@exemple.fr>"_s, true, u"=?utf-8?Q?=22=C3=89mile=20Zola=22?= <ez@exemple.fr>"_s},
           Cas{u"\"Émile Zola\" <ez@exemple.fr>"_s, false, u"=?utf-8?Q?=22=C3=89mile?= Zola\" <ez@exemple.fr>"_s},
           Cas{u"Subject:\té"_s, false, u"Subject:\t=?utf-8?Q?=C3=A9?="_s},
       })
    EXPECT_EQ(TEncodageEnteteMime::EncoderEntete(C.Entete, C.GuillemetsAparies), C.Attendu) << C.Entete.toStdString();
}

// Many encoded words separated by plain ones: the shortest choice comes at once, not after trying every
// combination of merges (far too many here for a search that tried them all to end).
TEST(EncodageEnteteMime, NombreuxMotsSansExplosion) {
  QString Objet = u"Subject:"_s;
  QString Attendu = u"Subject: =?utf-8?Q?"_s;
  for (int I = 0; I < 60; ++I) {
    Objet += u" é x"_s;
    Attendu += I == 0 ? u"=C3=A9=20x"_s : u"=20=C3=A9=20x"_s;
  }
  Attendu.chop(4);
  Attendu += u"?= x"_s;
  EXPECT_EQ(TEncodageEnteteMime::EncoderEntete(Objet, false), Attendu);
}

}  // namespace
