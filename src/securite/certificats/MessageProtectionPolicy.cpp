/*
 * Returns an empty text, so appending it leaves an error message unchanged.
 */
#include "securite/certificats/MessageProtectionPolicy.h"

String ConseilProtectionPolicy() { return {}; }
