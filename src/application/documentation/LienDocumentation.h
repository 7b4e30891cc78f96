#pragma once
// The addresses of the maker's documentation redirect page: product, page, version, country and language go
// into the query as they are. The host of the maker's web-services server is configuration (InfosNorvik);
// without one no link is made.

#include "application/I_InformationApplication.h"

#include "plateforme/ChaineRessource.h"

// The interface language, as its ISO 639-1 code.
inline constexpr TChaineRessource LienDocumentation_RS_CodeLangueIso639_1{u"fr",
                                                                          u"LienDocumentation_RS_CodeLangueIso639_1"};

// The documentation code of a product: "kiv" for Kiv, "inconnu" for any other.
String GetCodeDocProduit(TypeProduitNorvik AProduit);

// The link for explicit values; empty when no host is configured.
String ConstruireLienDoc(TypeProduitNorvik AProduit, const TypeVersion& AVersion, TypePaysDistribution APays,
                         const String& APage, const String& ALangue, const String& AFlag);
// The same with the product, the country and the version cut or padded to four numbers of the application.
String GetLienDoc(IInformationApplication& AInformationApplication, const String& APage, const String& ALangue,
                  const String& AFlag);
// GetLienDoc marked as a product documentation link.
String GetLienDocProduit(IInformationApplication& AInformationApplication, const String& APage, const String& ALangue,
                         const String& AFlag);
// The page on strengthening account security.
String GetLienRenforcerSecurite(IInformationApplication& AInformationApplication, const String& ALangue,
                                const String& AFlag);
// The page that downloads the update, in the interface language.
String GetLienTelechargementMiseAJour(IInformationApplication& AInformationApplication, const String& AFlag);

// The application's information from the extension registry; false and nil when none is registered.
bool TryGetInformationApplication(IRef<IInformationApplication>& AInformationApplication);
