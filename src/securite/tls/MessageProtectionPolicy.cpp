/*
 * Supplies an empty text, with no check or state behind it.
 */
#include "securite/tls/MessageProtectionPolicy.h"

String ConseilProtectionPolicy() { return {}; }
