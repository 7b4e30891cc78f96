// The choice of the application object by the command line, and the remote-administration switches.

#include "CreerApplication.h"

#include "console/application/ApplicationAdminServeur.h"
#include "services/application/ApplicationConfigAdminWindows.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// The parameters set here belong to the whole process, so a test that left its own behind would
// change what the next one reads. Each test goes through Definir, and the fixture clears them
// afterwards.
class LigneDeCommandeEssai : public testing::Test {
protected:
  // Runs after a failed assertion too; nullopt withdraws the list, which is different from setting
  // an empty one.
  void TearDown() override { TLigneDeCommande::DefinirParametresSysteme(std::nullopt); }
  // Puts a program path in front, as element 0 of a command line, so the cases list the arguments
  // alone.
  static void Definir(const QStringList& AParametres) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/admin_relais"_s} + AParametres);
  }
};

using TVariante = TypeVarianteApplication;

TEST_F(LigneDeCommandeEssai, ChoixDeLaVarianteDansLOrdre) {
  struct Cas {
    QStringList Parametres;
    TVariante Attendue;
  };
  // Pins the precedence: CONFIG_ADMIN_WINDOWS in first place beats "-maj", which beats
  // FERMETUREAPPSOEURS. Words and switches are case-sensitive, a switch needs its "-" or "/", and
  // one placed after "--" no longer counts. FERMETUREAPPSOEURS behind "-x" is not in first place,
  // so the console is chosen.
  for (const Cas& C : {
           Cas{{}, TVariante::vaConsole},
           Cas{{u"CONFIG_ADMIN_WINDOWS"_s}, TVariante::vaConfigAdminWindows},
           Cas{{u"config_admin_windows"_s}, TVariante::vaConsole},
           Cas{{u"CONFIG_ADMIN_WINDOWS"_s, u"-maj"_s}, TVariante::vaConfigAdminWindows},
           Cas{{u"-maj"_s}, TVariante::vaMiseAJour},
           Cas{{u"-AdminDistance"_s, u"/maj"_s}, TVariante::vaMiseAJour},
           Cas{{u"-MAJ"_s}, TVariante::vaConsole},
           Cas{{u"maj"_s}, TVariante::vaConsole},
           Cas{{u"--"_s, u"-maj"_s}, TVariante::vaConsole},
           Cas{{u"FERMETUREAPPSOEURS"_s}, TVariante::vaFermetureApplicationsSoeurs},
           Cas{{u"FERMETUREAPPSOEURS"_s, u"-maj"_s}, TVariante::vaMiseAJour},
           Cas{{u"-x"_s, u"FERMETUREAPPSOEURS"_s}, TVariante::vaConsole},
           Cas{{u"install"_s}, TVariante::vaInstallation},
           Cas{{u"uninstall"_s, u"--admin"_s}, TVariante::vaInstallation},
           Cas{{u"-AdminDistance"_s, u"-AdresseServeur"_s, u"h"_s, u"-PortServeur"_s, u"1"_s}, TVariante::vaConsole},
       }) {
    Definir(C.Parametres);
    EXPECT_EQ(ChoisirVarianteApplication(), C.Attendue) << C.Parametres.join(u' ').toStdString();
  }
}

TEST_F(LigneDeCommandeEssai, LaVarianteDAdministrationDeLaMachine) {
  Definir({u"CONFIG_ADMIN_WINDOWS"_s, u"CAW4;0;0;00;;0;;0;;;;GASW_Aucune;;;;;;;;;;"_s});
  TApplicationNorvik* const Application = CreerApplication();
  // The factory returns the base type, so only the cast shows which class was built. A non-fatal
  // check lets the Free below run even when it fails.
  EXPECT_TRUE(dynamic_cast<TApplicationConfigAdminWindows*>(Application));
  Application->Free();
}

TEST_F(LigneDeCommandeEssai, CibleDeLAdministrationADistance) {
  struct Cas {
    QStringList Parametres;
    bool Active;
    Word Port;
  };
  // The target is active only with the switch, an address and a port together. "-x" after
  // "-PortServeur" is read as another switch, not as a bad port, so nothing is raised. Port 0 is
  // accepted, hence a zero port does not mean inactive: Active_MonoServeur tells.
  for (const Cas& C : {
           Cas{{}, false, 0},
           Cas{{u"-AdminDistance"_s, u"-AdresseServeur"_s, u"h"_s}, false, 0},
           Cas{{u"-AdresseServeur"_s, u"h"_s, u"-PortServeur"_s, u"80"_s}, false, 0},
           Cas{{u"-AdminDistance"_s, u"-AdresseServeur"_s, u"h"_s, u"-PortServeur"_s, u"-x"_s}, false, 0},
           Cas{{u"-AdminDistance"_s, u"-AdresseServeur"_s, u"h"_s, u"-PortServeur"_s, u"8193"_s}, true, 8193},
           Cas{{u"-AdminDistance"_s, u"-AdresseServeur"_s, u"h"_s, u"-PortServeur"_s, u"0"_s}, true, 0},
           Cas{{u"-AdminDistance"_s, u"-AdresseServeur"_s, u"h"_s, u"-PortServeur"_s, u"65535"_s}, true, 65535},
       }) {
    Definir(C.Parametres);
    const TypeInfosAdministrationADistance Infos = LireAdministrationADistance();
    EXPECT_EQ(Infos.Active_MonoServeur, C.Active) << C.Parametres.join(u' ').toStdString();
    EXPECT_EQ(Infos.PortServeur, C.Port) << C.Parametres.join(u' ').toStdString();
    // An incomplete target gives back nothing of what was typed: "h" with port 80 but no
    // "-AdminDistance" yields an empty address and port 0.
    EXPECT_EQ(Infos.AdresseServeur, C.Active ? u"h"_s : String());
  }
}

TEST_F(LigneDeCommandeEssai, UnPortIncorrectEstRefuse) {
  struct Cas {
    String Port;
    String Message;
  };
  // Two refusals with separate messages: text that is not an integer, quoted with its blanks kept,
  // then an integer outside 0 to 65535. Without the range check, a 16-bit Word would turn 65536
  // into 0 and 70000 into 4464.
  for (const Cas& C : {
           Cas{u"abc"_s, u"'abc' n'est pas une valeur entière correcte"_s},
           Cas{u" 8 0 "_s, u"' 8 0 ' n'est pas une valeur entière correcte"_s},
           Cas{u"70000"_s, u"PortServeur : '70000' n'est pas un port TCP (0 à 65535)"_s},
           Cas{u"65536"_s, u"PortServeur : '65536' n'est pas un port TCP (0 à 65535)"_s},
       }) {
    Definir({u"-AdminDistance"_s, u"-AdresseServeur"_s, u"h"_s, u"-PortServeur"_s, C.Port});
    EXPECT_LEVE(LireAdministrationADistance(), EConvertError, C.Message);
  }
}

}  // namespace
