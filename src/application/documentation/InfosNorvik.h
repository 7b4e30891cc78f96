#pragma once
// The maker's contact table, one row per country of distribution: who gives support there and where to reach
// them, and the hosts of the maker's web servers. Every value is configuration of the installation, read from
// the local machine's registry (ConfigurationInfosNorvik); the code fixes only the columns, the choice of the
// row by country, which countries have a contact-service address and which an after-sales service.
//
// Layout of the configuration: under the key ConfigurationInfosNorvik, the values HoteServicesWeb (the
// documentation redirector), HoteServiceApresVente, UrlAssistanceNorvik (shared by the maker's countries) and
// UrlAssistanceItalie; one sub-key per country code ("FR", "IT"…) with the values of the row's other columns,
// the support addresses named "AdresseMailSAV_" and the product's code ("AdresseMailSAV_KIV").

#include "application/I_InformationApplication.h"

#include <array>

inline const String ConfigurationInfosNorvik = u"SOFTWARE\\Norvik\\InfosNorvik"_s;

struct TypeInfosNorvik {
  String Nom;
  String Adresse1;
  String Adresse2;
  String SiteWEB;
  String Telephone;
  String Fax;
  // The support mail address of each product, empty where none.
  std::array<String, size_t(TypeProduitNorvik::PZV_AUTRE17) + 1> AdresseMailSAV;
  // The legal-notices page.
  String SiteWEBML;
  // Base address of the support-contact web service; empty where the country has none.
  String UrlAssistance;
  String UrlServiceWebRGPD;
};

// The row of a country; a column that the configuration does not give is empty.
TypeInfosNorvik GetInfosNorvikPays(TypePaysDistribution APays);
// The row of the application's country of distribution.
TypeInfosNorvik GetInfosNorvik(IInformationApplication& AInformationApplication);

// The host of the maker's web-services server, empty when not configured.
String GetHoteServicesWebNorvik();
