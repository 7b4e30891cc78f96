#include "courrier/mime/OutilsAdresseMail.h"

#include "noyau/texte/Chaine.h"

#include <QRegularExpression>

namespace {

// "\z", not "$": "$" also matches before a final line feed, which must not reach a header or the SMTP
// dialogue with the address.
const QRegularExpression& MotifAdresse() {
  static const QRegularExpression Motif(uR"(^([^\s@\.]+\.)*[^\s@\.]+@([^\s@\.]+\.)+[^\s@\.]+\z)"_s);
  return Motif;
}

}  // namespace

bool TOutilsAdresseMail::EstCorrectementFormee(const String& AAdresseMail) {
  return MotifAdresse().match(AAdresseMail).hasMatch();
}

bool TOutilsAdresseMail::SontCorrectementFormees(const String& AAdresseMail) {
  if (AAdresseMail.isEmpty()) return true;
  for (const String& Element : AAdresseMail.split(u';'))
    if (!EstCorrectementFormee(Rogner(Element))) return false;
  return true;
}
