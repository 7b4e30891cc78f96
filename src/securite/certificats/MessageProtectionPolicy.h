#pragma once
// Advice appended to the errors on private keys and client certificates.

#include "plateforme/Types.h"

// Empty, or CR LF and the advice to follow when the machine's keys are protected by a read-only domain
// controller. Machines here belong to no Windows domain: the advice is always empty.
String ConseilProtectionPolicy();
