#include "securite/MessageProtectionPolicy.h"

String ConseilProtectionPolicy() { return {}; }
