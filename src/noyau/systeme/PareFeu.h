#pragma once
// The inbound firewall rules that the installation adds, kept in the machine hive of the registry store as
// the system keeps its own: one REG_SZ value per rule under CleReglesPareFeu, named after the rule, holding
// "v2.30|Action=Allow|Active=TRUE|Dir=In|App=<application>|Name=<name>|". The firewall of the machine reads
// them from there. None raises: each answers 0 or an errno code.

#include "plateforme/Types.h"

inline const String CleReglesPareFeu =
    u"SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\FirewallRules"_s;

bool RegleParFeuExiste(const String& ANom);
// Adds an enabled inbound rule that allows AApplication; a rule of that name already there is left as it is.
int AjouterRegleParFeu(const String& ANom, const String& AApplication);
// ENOENT when there is no such rule. The key goes with its last rule.
int SupprimerRegleParFeu(const String& ANom);
