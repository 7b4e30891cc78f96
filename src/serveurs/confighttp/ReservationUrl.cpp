/*
 * Builds reservation records from their stored texts and orders them by the parts of the
 * decomposed prefix, not by its raw text.
 */
#include "serveurs/confighttp/ReservationUrl.h"

#include "plateforme/Locale.h"

namespace {

int RangHote(const String& AHote) {
  if (AHote == u"+"_s) return 0;
  if (AHote == u"*"_s) return 2;
  return 1;
}

int Signe(int AValeur) { return (AValeur > 0) - (AValeur < 0); }

}  // namespace

TypeReservationUrl TypeReservationUrl::De(const String& APrefixeUrl, const String& ASddl) {
  TypeReservationUrl Resultat{APrefixeUrl, ASddl, {}};
  // Cleared on failure so that no partly filled parts remain; such records compare as equal to one
  // another.
  if (!Resultat.PrefixeUrlDecompose.TrySetUrlComplete(APrefixeUrl)) Resultat.PrefixeUrlDecompose = {};
  return Resultat;
}

int TComparateurReservationsUrl::Compare(const TypeReservationUrl& AGauche, const TypeReservationUrl& ADroite) {
  const TypeUrlDecomposee& G = AGauche.PrefixeUrlDecompose;
  const TypeUrlDecomposee& D = ADroite.PrefixeUrlDecompose;
  if (G.Https != D.Https) return G.Https ? -1 : 1;
  const int RangG = RangHote(G.NomServeur);
  const int RangD = RangHote(D.NomServeur);
  if (RangG != RangD) return RangG < RangD ? -1 : 1;
  // Two hosts of rank 0, or of rank 2, are the same sign, so names are compared for rank 1 only.
  if (RangG == 1) {
    if (const int Ordre = AnsiCompareStr(G.NomServeur, D.NomServeur)) return Signe(Ordre);
  }
  if (G.PortTcp != D.PortTcp) return G.PortTcp < D.PortTcp ? -1 : 1;
  if (const int Ordre = AnsiCompareStr(G.ParamUrl, D.ParamUrl)) return Signe(Ordre);
  return Signe(AnsiCompareStr(G.ExtraInfo, D.ExtraInfo));
}
