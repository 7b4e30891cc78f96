#include "messagerie/fenetres/ConfigurationFenetresMessagerie.h"

TypeConfigurationFenetresMessagerie& TypeConfigurationFenetresMessagerie::Courante() {
  static TypeConfigurationFenetresMessagerie Configuration;
  return Configuration;
}
