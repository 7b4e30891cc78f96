/*
 * Assembles a country's contact row from registry values, then adds the service addresses that
 * depend on the country group. Nothing is cached: each call reads the configuration again, so a
 * changed value shows up in the next row requested.
 */
#include "application/documentation/InfosNorvik.h"

#include "plateforme/ObjRegistre.h"

namespace {

// The countries whose row names the maker: they share its contact service and its French after-sales service.
bool EstPaysNorvik(TypePaysDistribution APays) {
  using enum TypePaysDistribution;
  // BELGIQUE, PAYSBAS and CANADA are absent, and ITALIE has its own branch in GetInfosNorvikPays.
  return APays == FRANCE || APays == SUISSE || APays == ALLEMAGNE || APays == ANGLETERRE || APays == MAROC ||
         APays == USA;
}

String Lire(const String& AChemin, const String& AValeur) { return TRegistre().LireClef(AChemin, AValeur); }

String UrlServiceApresVente(const String& APays) {
  const String Hote = Lire(ConfigurationInfosNorvik, u"HoteServiceApresVente"_s);
  // An unset host stays an empty string, so callers can tell that there is no service instead of
  // receiving an address with no host in it.
  return Hote.isEmpty() ? Hote : u"https://"_s + Hote + u'/' + APays + u"/InterventionSAVClient.asmx"_s;
}

}  // namespace

TypeInfosNorvik GetInfosNorvikPays(TypePaysDistribution APays) {
  const String Cle = ConfigurationInfosNorvik + u'\\' + GetCodePaysDistribution(APays);
  TypeInfosNorvik Infos;
  Infos.Nom = Lire(Cle, u"Nom"_s);
  Infos.Adresse1 = Lire(Cle, u"Adresse1"_s);
  Infos.Adresse2 = Lire(Cle, u"Adresse2"_s);
  Infos.SiteWEB = Lire(Cle, u"SiteWEB"_s);
  Infos.Telephone = Lire(Cle, u"Telephone"_s);
  Infos.Fax = Lire(Cle, u"Fax"_s);
  Infos.SiteWEBML = Lire(Cle, u"SiteWEBML"_s);
  // The index is the product's enum value, both in the array and in the value name. Slot 0 is
  // skipped and stays empty.
  for (size_t I = 1; I < Infos.AdresseMailSAV.size(); ++I)
    Infos.AdresseMailSAV[I] = Lire(Cle, u"AdresseMailSAV_"_s + GetCodeProduit(TypeProduitNorvik(I)));
  // SUISSE, for example, reads its name and telephone under its own key but gets the shared
  // contact address and the after-sales service under "FR". Countries in neither branch keep both
  // addresses empty.
  if (EstPaysNorvik(APays)) {
    Infos.UrlAssistance = Lire(ConfigurationInfosNorvik, u"UrlAssistanceNorvik"_s);
    Infos.UrlServiceWebRGPD = UrlServiceApresVente(u"FR"_s);
  } else if (APays == TypePaysDistribution::ITALIE) {
    Infos.UrlAssistance = Lire(ConfigurationInfosNorvik, u"UrlAssistanceItalie"_s);
    Infos.UrlServiceWebRGPD = UrlServiceApresVente(u"IT"_s);
  }
  return Infos;
}

TypeInfosNorvik GetInfosNorvik(IInformationApplication& AInformationApplication) {
  return GetInfosNorvikPays(AInformationApplication.GetPaysDistribution());
}

String GetHoteServicesWebNorvik() { return Lire(ConfigurationInfosNorvik, u"HoteServicesWeb"_s); }
