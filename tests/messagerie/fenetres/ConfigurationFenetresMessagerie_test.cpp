// The example hosts of the mail windows, read from the machine's configuration.
#include "messagerie/fenetres/ConfigurationFenetresMessagerie.h"

#include "support/Environnement.h"
#include "support/RegistreEssai.h"

#include <gtest/gtest.h>

namespace {

// The private environment isolates the configuration written by one test, so the other can rely on
// finding none.
class ConfigurationFenetresMessagerie : public TEssaiEnvironnementPrive {};

}  // namespace

TEST_F(ConfigurationFenetresMessagerie, SansConfigurationRienNEstNomme) {
  // Absent values give an empty list and an empty name; no default host is made up.
  const TypeConfigurationFenetresMessagerie Configuration = LireConfigurationFenetresMessagerie();
  EXPECT_TRUE(Configuration.ExemplesServeursSmtp.isEmpty());
  EXPECT_TRUE(Configuration.ServeurSmtpMotDePasseApplication.isEmpty());
}

// Blanks around the names and empty entries of the list are dropped.
TEST_F(ConfigurationFenetresMessagerie, ValeursDeLaMachine) {
  // Split at the semicolons this gives five entries, of which the second and the last are empty.
  // Trimming the blanks and dropping those two leaves three names, in their original order.
  EcrireConfigurationMachine(CleConfigurationFenetresMessagerie, u"ExemplesServeursSmtp"_s,
                             u" smtp.un.test;;smtp.deux.test ; smtp.trois.test;"_s);
  EcrireConfigurationMachine(CleConfigurationFenetresMessagerie, u"ServeurSmtpMotDePasseApplication"_s,
                             u"smtp.note.test"_s);
  const TypeConfigurationFenetresMessagerie Configuration = LireConfigurationFenetresMessagerie();
  EXPECT_EQ(Configuration.ExemplesServeursSmtp,
            QStringList({u"smtp.un.test"_s, u"smtp.deux.test"_s, u"smtp.trois.test"_s}));
  EXPECT_EQ(Configuration.ServeurSmtpMotDePasseApplication, u"smtp.note.test"_s);
}
