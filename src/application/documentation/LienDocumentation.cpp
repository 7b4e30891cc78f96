/*
 * Builds documentation links in layers: ConstruireLienDoc formats explicit values, GetLienDoc
 * supplies those of the application, and the remaining link functions fix a page or add a marker.
 * An empty string means that no link can be made, and each layer passes it on unchanged.
 */
#include "application/documentation/LienDocumentation.h"

#include "application/documentation/InfosNorvik.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Format.h"

String GetCodeDocProduit(TypeProduitNorvik AProduit) {
  return AProduit == TypeProduitNorvik::PZV_KIV ? u"kiv"_s : u"inconnu"_s;
}

String ConstruireLienDoc(TypeProduitNorvik AProduit, const TypeVersion& AVersion, TypePaysDistribution APays,
                         const String& APage, const String& ALangue, const String& AFlag) {
  const String Hote = GetHoteServicesWebNorvik();
  if (Hote.isEmpty()) return {};
  // The arguments fill the placeholders by position, so the list must keep the order of the query:
  // host, product, page, version, country, language.
  String Lien = Format(
      u"https://%s/redirect.php?produit=%s&page=%s&version=%s&distrib=%s&lg=%s"_s,
      {Hote, GetCodeDocProduit(AProduit), APage, AVersion.VersChaine(), GetCodePaysDistribution(APays), ALangue});
  // An empty flag leaves the parameter out entirely instead of sending it without a value.
  if (!AFlag.isEmpty()) Lien += u"&flag="_s + AFlag;
  return Lien;
}

String GetLienDoc(IInformationApplication& AInformationApplication, const String& APage, const String& ALangue,
                  const String& AFlag) {
  // Four numbers give the query a version of constant length, however many the application
  // declares.
  const TypeVersion Version = TypeVersion::CreerDepuisTableau(AInformationApplication.GetVersion().GetNumeros(4, true));
  return ConstruireLienDoc(AInformationApplication.GetProduit(), Version, AInformationApplication.GetPaysDistribution(),
                           APage, ALangue, AFlag);
}

String GetLienDocProduit(IInformationApplication& AInformationApplication, const String& APage, const String& ALangue,
                         const String& AFlag) {
  const String Lien = GetLienDoc(AInformationApplication, APage, ALangue, AFlag);
  // The test keeps the suffix off an empty link; otherwise callers that check for emptiness would
  // take the bare suffix for an address.
  return Lien.isEmpty() ? Lien : Lien + u"&type=LienDocProduit"_s;
}

String GetLienRenforcerSecurite(IInformationApplication& AInformationApplication, const String& ALangue,
                                const String& AFlag) {
  return GetLienDocProduit(AInformationApplication, u"comment-renforcer-securite"_s, ALangue, AFlag);
}

String GetLienTelechargementMiseAJour(IInformationApplication& AInformationApplication, const String& AFlag) {
  // The language comes from the translated resource, not from the caller as in the other link
  // functions.
  return GetLienDoc(AInformationApplication, u"TelechMAJ"_s, LienDocumentation_RS_CodeLangueIso639_1.Chaine(), AFlag);
}

bool TryGetInformationApplication(IRef<IInformationApplication>& AInformationApplication) {
  return TSingletonDictionnaireExtensions::TryGet(AInformationApplication);
}
