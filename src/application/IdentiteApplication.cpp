/*
 * Writes an application's description as a JSON object nested under one member, and rebuilds an
 * information object from it. Both directions use the same keys, with enumerations as integers and
 * the version as text. Reading is all or nothing: one missing, mistyped or unknown entry gives
 * nil.
 */
#include "application/IdentiteApplication.h"

#include "application/ImplInformationApplication.h"

#include <boost/describe/enumerators.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>

namespace {

// Shared by the writer and the reader; renaming a key makes identities from peers that still use
// the old one unreadable.
constexpr char CCleCode[] = "CodeProduit";
constexpr char CCleProduit[] = "Produit";
constexpr char CCleGenre[] = "Genre";
constexpr char CCleVersion[] = "Version";
constexpr char CClePlateforme[] = "Plateforme";
constexpr char CClePays[] = "Pays";

// False for a number that is none of E's values.
template <class E>
bool LireEnum(const boost::json::object& AObjet, const char* ACle, E& AValeur) {
  // Compared at full width, before any narrowing: for a Byte enumeration, 256 is refused instead
  // of turning into 0. For the application kind, 3 gives GAN_Relais and 17 is refused. AValeur is
  // left alone on failure.
  const boost::json::value* const Valeur = AObjet.if_contains(ACle);
  if (!Valeur || !Valeur->is_int64()) return false;
  bool Trouve = false;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
    if (static_cast<std::int64_t>(D.value) == Valeur->as_int64()) {
      AValeur = D.value;
      Trouve = true;
    }
  });
  return Trouve;
}

bool LireTexte(const boost::json::object& AObjet, const char* ACle, String& ATexte) {
  const boost::json::value* const Valeur = AObjet.if_contains(ACle);
  if (!Valeur || !Valeur->is_string()) return false;
  ATexte = QString::fromUtf8(Valeur->as_string().data(), qsizetype(Valeur->as_string().size()));
  return true;
}

}  // namespace

IRef<IRefJsonObject> CreerIdentiteApplication(IInformationApplication& AInformation) {
  boost::json::object Application;
  Application[CCleCode] = AInformation.GetCodeProduit().toStdString();
  // The cast fixes the JSON kind to int64, the only one LireEnum accepts. The numbers are the
  // enumerators' positions, so reordering an enumeration changes what peers understand.
  Application[CCleProduit] = static_cast<std::int64_t>(AInformation.GetProduit());
  Application[CCleGenre] = static_cast<std::int64_t>(AInformation.GetGenreApplication());
  Application[CCleVersion] = AInformation.GetVersion().VersChaine().toStdString();
  Application[CClePlateforme] = static_cast<std::int64_t>(AInformation.GetPlateforme());
  Application[CClePays] = static_cast<std::int64_t>(AInformation.GetPaysDistribution());
  auto* const Identite = new boost::json::object();
  (*Identite)[CleJsonApplication] = std::move(Application);
  return TRefJsonObject::Creer(Identite, true);
}

IRef<IInformationApplication> LireIdentiteApplication(const IRef<IRefJsonObject>& AIdentite) {
  if (!AIdentite) return nullptr;
  const boost::json::value* const Valeur = AIdentite->GetJsonObject().if_contains(CleJsonApplication);
  if (!Valeur || !Valeur->is_object()) return nullptr;
  const boost::json::object& Application = Valeur->as_object();
  String Code;
  String TexteVersion;
  TypeProduitNorvik Produit{};
  TypeGenreApplicationNorvik Genre{};
  TypePlateforme Plateforme{};
  TypePaysDistribution Pays{};
  TypeVersion Version;
  // Nothing is built until all six entries have passed; a version that parses but holds no number
  // is refused too.
  if (!LireTexte(Application, CCleCode, Code) || !LireTexte(Application, CCleVersion, TexteVersion) ||
      !TypeVersion::TryParse(TexteVersion, Version) || Version.Numeros.isEmpty() ||
      !LireEnum(Application, CCleProduit, Produit) || !LireEnum(Application, CCleGenre, Genre) ||
      !LireEnum(Application, CClePlateforme, Plateforme) || !LireEnum(Application, CClePays, Pays))
    return nullptr;
  // The identity carries no deployment environment, hence OED_Aucune as its origin.
  return IRef<IInformationApplication>(Creer<TInformationApplication>(Code, Produit, Genre, Version, Plateforme, Pays,
                                                                      TypeOrigineEnvironnementDeploiement::OED_Aucune));
}
