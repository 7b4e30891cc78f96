/*
 * Checks how running copies of one application are counted through numbered slots, each test
 * working in a private user environment. The fixture builds managers that differ only in suffix,
 * country and scope, so two managers made with the same arguments compete for the same slots. A
 * slot belongs to the manager object that reserved it and comes back when that object is released,
 * so it matters which references the tests keep in a variable and which they let go at once.
 */
#include "application/GestionInstancesApplication.h"

#include "application/ImplInformationApplication.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

class GestionInstancesApplication : public TEssaiEnvironnementPrive {
protected:
  static IRef<IGestionInstancesApplication> Gestion(const String& ASuffixe,
                                                    TypePaysDistribution APays = TypePaysDistribution::FRANCE,
                                                    bool AGlobal = false) {
    const IRef<IInformationApplication> Information(Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({4, 2, 17, 3, 9}), TypePlateforme::win64, APays,
        TypeOrigineEnvironnementDeploiement::OED_Aucune));
    return IRef<IGestionInstancesApplication>(
        Creer<TGestionInstancesApplication>(Information.Get(), AGlobal, 4, ASuffixe));
  }
};

TEST_F(GestionInstancesApplication, NomsEtMessage) {
  const IRef<IGestionInstancesApplication> Local = Gestion(u"LOCAL"_s, TypePaysDistribution::BELGIQUE);
  // The name joins scope, application name, version, country code and suffix without separators:
  // "BE" and "LOCAL" end up as "BELOCAL".
  EXPECT_EQ(Local->GetNomInstance(), u"Local\\Administration Relais Kiv4.2.17.3BELOCAL"_s);
  EXPECT_NE(Local->GetMessageActivation(), 0u);
  // Equal identities must get the same message number, or a second copy could not reach the first
  // one.
  EXPECT_EQ(Gestion(u"LOCAL"_s, TypePaysDistribution::BELGIQUE)->GetMessageActivation(), Local->GetMessageActivation());
  EXPECT_NE(Gestion(u"DISTANT"_s)->GetMessageActivation(), Local->GetMessageActivation());
  const auto* Creneaux = dynamic_cast<TGestionInstancesApplication*>(Local.Get());
  ASSERT_NE(Creneaux, nullptr);
  EXPECT_EQ(Creneaux->NomCreneau(1), Local->GetNomInstance());
  // Slot 1 uses the bare instance name; a later slot appends its number.
  EXPECT_EQ(Creneaux->NomCreneau(3), Local->GetNomInstance() + u"3"_s);
  // Private to this user.
  EXPECT_TRUE(Creneaux->CheminCreneau(1).startsWith(Chemin(u"runtime/norvik-instances/"_s)));
}

TEST_F(GestionInstancesApplication, CreneauxReservesEtLiberes) {
  IRef<IGestionInstancesApplication> Premiere = Gestion(u"LOCAL"_s);
  EXPECT_FALSE(Premiere->InstanceEnCours(2));
  String Message = u"ancien"_s;
  // Success takes the first free slot, here slot 1, and clears whatever text the caller's message
  // held.
  EXPECT_TRUE(Premiere->ControlerInstance(2, Message, false));
  EXPECT_EQ(Message, u""_s);
  // This process's own slot counts.
  EXPECT_TRUE(Premiere->InstanceEnCours(1));
  // Another mode of the same application has slots of its own.
  EXPECT_TRUE(Gestion(u"DISTANT"_s)->ReserverInstance(1));

  const IRef<IGestionInstancesApplication> Seconde = Gestion(u"LOCAL"_s);
  // Slot 1 is still held by Premiere, so a limit of 1 refuses, while a limit of 2 lets Seconde
  // take slot 2. The third manager then finds both slots taken.
  EXPECT_FALSE(Seconde->ControlerInstance(1, Message, false));
  EXPECT_EQ(Message, u"Cette application ne peut être lancée qu'une seule fois sur ce poste."_s);
  EXPECT_TRUE(Seconde->ControlerInstance(2, Message, false));
  EXPECT_FALSE(Gestion(u"LOCAL"_s)->ControlerInstance(2, Message, true));
  EXPECT_EQ(Message, u"Cette application ne peut être lancée que 2 fois sur ce poste."_s);

  // A slot is free again once its holder is gone.
  Premiere = nullptr;
  // Premiere held the only lasting reference, so slot 1 is free although Seconde still occupies
  // slot 2.
  EXPECT_TRUE(Gestion(u"LOCAL"_s)->ReserverInstance(1));
}

// Machine-wide slots lie in the temporary folder, apart from the user's.
TEST_F(GestionInstancesApplication, CreneauxGlobaux) {
  QDir().mkpath(Chemin(u"tmp"_s));
  // Redirected for the whole test, so that the machine-wide slots land under the private folder
  // checked below.
  const TVariableEnvironnement Temporaire("TMPDIR", Chemin(u"tmp"_s).toLocal8Bit());
  const IRef<IGestionInstancesApplication> Globale = Gestion(u"LOCAL"_s, TypePaysDistribution::FRANCE, true);
  EXPECT_EQ(Globale->GetNomInstance(), u"Global\\Administration Relais Kiv4.2.17.3FRLOCAL"_s);
  EXPECT_TRUE(Globale->ReserverInstance(1));
  EXPECT_TRUE(dynamic_cast<TGestionInstancesApplication*>(Globale.Get())
                  ->CheminCreneau(1)
                  .startsWith(Chemin(u"tmp/norvik-instance-"_s)));
  EXPECT_TRUE(Gestion(u"LOCAL"_s, TypePaysDistribution::FRANCE, true)->InstanceEnCours(1));
  // Same identity but user scope: the global reservation must not be seen here.
  EXPECT_FALSE(Gestion(u"LOCAL"_s)->InstanceEnCours(1));
}

}  // namespace
