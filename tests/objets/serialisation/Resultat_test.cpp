#include "objets/serialisation/Resultat.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

IRef<IResultat> Erreur(const QString& AMessage) { return TErreur::CreateMessage(AMessage); }

// A ('B' ('C'), 'D').
IRef<IResultat> Arbre() {
  const IRef<IResultat> LA = Erreur(u"A"_s);
  const IRef<IResultat> LB = Erreur(u"B"_s);
  LB->Ajouter(Erreur(u"C"_s));
  LA->Ajouter(LB);
  Erreur(u"D"_s)->AjouterA(LA);
  return LA;
}

QStringList Messages(const TTableauResultats& AResultats) {
  QStringList LMessages;
  for (const IRef<IResultat>& LResultat : AResultats)
    LMessages.append(LResultat->GetMessage());
  return LMessages;
}

TEST(TResultat, LArbreSeParcourtEnProfondeurEtSeFormate) {
  const IRef<IResultat> LA = Arbre();
  EXPECT_EQ(Messages(LA->GetTousLesResultats()), (QStringList{u"B"_s, u"C"_s, u"D"_s}));
  EXPECT_EQ(FormaterResultat(LA, {}), u"A\r\n\r\nDétail :\r\n\r\nB\r\nC\r\nD"_s);
  EXPECT_EQ(FormaterResultat(LA, {TypeOptionFormaterResultat::ofrUneLigne}), u"A (Détail : B - C - D)"_s);
  EXPECT_EQ(TexteResultatEtDetails(LA, false, u"|"_s), u"A|B|C|D"_s);
  EXPECT_EQ(FormaterResultat(Erreur(u"Seul"_s), {TypeOptionFormaterResultat::ofrUneLigne}), u"Seul"_s);
}

TEST(TResultat, LesDrapeauxEtLesAjoutsSuiventLaClasse) {
  const IRef<IResultat> LResultat = Creer<TResultat>();
  EXPECT_TRUE(LResultat->GetMessage().isEmpty());
  EXPECT_FALSE(LResultat->EstErreur());
  EXPECT_FALSE(LResultat->EstAnnulation());
  EXPECT_TRUE(IRef<IErreur>(Creer<TErreur_>())->EstErreur());
  LResultat->Ajouter(nullptr);
  EXPECT_EQ(LResultat->GetNombreSousResultats(), 0);

  IRef<IErreur> Resume;
  Interroger<IErreur>(Erreur(u"x"_s))->AjouterDansErreur(Resume, u"Résumé"_s);
  ASSERT_TRUE(Resume);
  EXPECT_EQ(Resume->GetMessage(), u"Résumé"_s);
  EXPECT_EQ(Messages(Resume->GetSousResultats()), QStringList{u"x"_s});
}

TEST(TResultat, UneErreurAUneFormeBinaireFixeEtRevientEntiere) {
  TBytesStream LFlux;
  {
    const TPossede LEcriture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
    LEcriture->EcrireObjet(Erreur(u"Echec"_s), &TFSTout::Classe);
    LEcriture->EcrireObjet(Arbre(), &TFSTout::Classe);
  }
  EXPECT_TRUE(LFlux.Bytes().startsWith(TBytes::fromHex("07000000") + "TERREUR" + TBytes::fromHex("00000000 05000000") +
                                       "Echec"));

  LFlux.SetPosition(0);
  const TPossede Lecture(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  const IRef<IResultat> LEchec = Interroger<IResultat>(Lecture->LireObjet(&TFSTout::Classe));
  const IRef<IResultat> LArbre = Interroger<IResultat>(Lecture->LireObjet(&TFSTout::Classe));
  ASSERT_TRUE(LEchec && LArbre);
  EXPECT_EQ(LEchec->GetMessage(), u"Echec"_s);
  EXPECT_EQ(FormaterResultat(LArbre, {}), FormaterResultat(Arbre(), {}));
}

}  // namespace
