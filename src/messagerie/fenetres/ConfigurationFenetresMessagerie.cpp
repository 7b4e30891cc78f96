/*
 * Reads from one registry key the host names that the mail windows show. The first call of
 * Courante keeps the result for the rest of the process, so a later change of the key is not seen
 * there, while LireConfigurationFenetresMessagerie reads afresh.
 */
#include "messagerie/fenetres/ConfigurationFenetresMessagerie.h"

#include "plateforme/ObjRegistre.h"

TypeConfigurationFenetresMessagerie& TypeConfigurationFenetresMessagerie::Courante() {
  static TypeConfigurationFenetresMessagerie Configuration = LireConfigurationFenetresMessagerie();
  return Configuration;
}

TypeConfigurationFenetresMessagerie LireConfigurationFenetresMessagerie() {
  TRegistre Registre;
  TypeConfigurationFenetresMessagerie Resultat;
  for (const String& Exemple :
       Registre.LireClef(CleConfigurationFenetresMessagerie, u"ExemplesServeursSmtp"_s).split(u';')) {
    // Blank parts are skipped: "a; ;b" gives the two names "a" and "b".
    const String Nom = Exemple.trimmed();
    if (!Nom.isEmpty()) Resultat.ExemplesServeursSmtp << Nom;
  }
  Resultat.ServeurSmtpMotDePasseApplication =
      Registre.LireClef(CleConfigurationFenetresMessagerie, u"ServeurSmtpMotDePasseApplication"_s).trimmed();
  return Resultat;
}
