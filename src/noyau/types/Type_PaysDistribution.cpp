/*
 * Looks up a country's code in a constant table and builds the flag picture's name from that same
 * code.
 */
#include "noyau/types/Type_PaysDistribution.h"

#include "plateforme/TableauEnum.h"

namespace {

// Entries follow the enumeration's order: SUISSE, value 3, gives "CH".
constexpr TTableauEnum<TypePaysDistribution, const char16_t*> CCodesPays{
    {u"FR", u"IT", u"BE", u"CH", u"NL", u"DE", u"GB", u"MA", u"CA", u"US"}};

}  // namespace

String GetCodePaysDistribution(TypePaysDistribution APays) { return QString::fromUtf16(CCodesPays[APays]); }

String GetNomRessourceDrapeau(TypePaysDistribution APays) { return u"flag"_s + GetCodePaysDistribution(APays); }
