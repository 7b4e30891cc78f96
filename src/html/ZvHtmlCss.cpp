/*
 * Reads the raw text of attribute values into bounded integers and words, and pairs the pixel and
 * percentage of a box side. The functions keep no state, and an integer attribute that does not
 * read gives zero.
 */
#include "html/ZvHtmlCss.h"

#include "graphisme/fondation/CouleursTheme.h"

#include "plateforme/Nombres.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace decodage_html {

bool EstAttributBooleen(Integer AAttribut) {
  switch (AAttribut) {
  case atChecked:
  case atDisabled:
  case atReadOnly:
  case atHidden:
  case atPelmDtrFr:
  case atPelmBlcDs:
  case atFfPelmDtr:
  case atOverrideFtSize: return true;
  default: return false;
  }
}

bool EstChiffre(QChar C) { return C.unicode() >= u'0' && C.unicode() <= u'9'; }

Integer Borner(double AValeur) {
  constexpr double Max = LongueurMaxHtml;
  // NaN goes first, since neither the clamp nor the cast copes with it; 70000.9 then gives 65535
  // and -3.7 gives -3.
  if (std::isnan(AValeur)) return 0;
  return static_cast<Integer>(std::clamp(std::trunc(AValeur), -Max, Max));
}

Integer EntierAbsolu(const String& AValeur) {
  Int64 Valeur = 0;
  if (!TryStrToInt64(AValeur.trimmed(), Valeur)) return 0;
  // The smallest Int64 has no positive counterpart, so it is raised by one before abs; "-70000"
  // gives 65535.
  return static_cast<Integer>(
      std::min<Int64>(std::abs(std::max<Int64>(Valeur, -std::numeric_limits<Int64>::max())), LongueurMaxHtml));
}

QStringList Parties(const String& ATexte) { return ATexte.split(u' ', Qt::SkipEmptyParts); }

void AffecterCote(TBorderPixels& APixels, TRect& APourcents, TypeBorder ACote, Integer APixel, Integer APourcent) {
  APixels[ACote] = APixel;
  switch (ACote) {
  case TypeBorder::bTop: APourcents.Top = APourcent; break;
  case TypeBorder::bRight: APourcents.Right = APourcent; break;
  case TypeBorder::bBottom: APourcents.Bottom = APourcent; break;
  case TypeBorder::bLeft: APourcents.Left = APourcent; break;
  }
}

Integer& PourcentDuCote(TRect& APourcents, TypeBorder ACote) {
  switch (ACote) {
  case TypeBorder::bTop: return APourcents.Top;
  case TypeBorder::bRight: return APourcents.Right;
  case TypeBorder::bBottom: return APourcents.Bottom;
  case TypeBorder::bLeft: break;
  }
  // Left is returned here so that every path yields a reference.
  return APourcents.Left;
}

}  // namespace decodage_html
