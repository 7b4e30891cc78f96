/*
 * Keeps each entity as a shared constant object under two keys, its character and its name, and
 * serves lookups by either. Numeric references such as "#233" bypass the names: they are parsed,
 * then resolved by character, so "#38" returns the registered amp. Derived tables add entries from
 * their constructors.
 */
#include "noyau/texte/EntiteSgml.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Nombres.h"

namespace {

constexpr Cardinal CaractereRemplacement = 0xFFFD;

Cardinal CaractereValide(Cardinal ACaractere) {
  return (ACaractere > 0x10FFFF || (ACaractere >= 0xD800 && ACaractere <= 0xDFFF)) ? CaractereRemplacement : ACaractere;
}

}  // namespace

TEntiteSgml::TEntiteSgml(Cardinal ACaractere, const String& ANom)
    : FCaractere(CaractereValide(ACaractere)),
      FTexte(QStringView(QChar::fromUcs4(char32_t(FCaractere))).toString()),
      FFormeNumerique(u"&#"_s + QString::number(FCaractere) + u';') {
  // Assigned in the body because FFormeNommee is declared before FFormeNumerique: in the
  // initialiser list it would read a string not yet constructed.
  FFormeNommee = ANom.isEmpty() ? FFormeNumerique : u'&' + ANom + u';';
}

TEntitesSgml::TEntitesSgml() {
  AjouterEntite(34, u"quot"_s);
  AjouterEntite(38, u"amp"_s);
  AjouterEntite(60, u"lt"_s);
  AjouterEntite(62, u"gt"_s);
}

void TEntitesSgml::AjouterEntite(Cardinal ACaractere, const String& ANom) {
  auto Entite = std::make_shared<const TEntiteSgml>(ACaractere, ANom);
  // Both keys are tested before either insertion, so a refused entity leaves the two dictionaries
  // in step.
  if (FDictParCaractere.contains(Entite->GetCaractere()) || FDictParNom.contains(ANom))
    throw EListError(EntiteSgml_RS_EntiteEnDouble_S, {ANom});
  FDictParCaractere.insert(Entite->GetCaractere(), Entite);
  FDictParNom.insert(ANom, std::move(Entite));
}

IEntiteSgml TEntitesSgml::ChercherEntiteParCaractere(Cardinal ACaractere) const {
  const IEntiteSgml Entite = FDictParCaractere.value(CaractereValide(ACaractere));
  // Not stored, so the table stays unchanged and two calls give distinct objects; 233 gives
  // "&#233;" in both forms.
  return Entite ? Entite : std::make_shared<const TEntiteSgml>(ACaractere, String());
}

bool TEntitesSgml::TryChercherEntiteParNom(const String& ANom, IEntiteSgml& AEntite) const {
  AEntite.reset();
  if (ANom.startsWith(u'#')) {
    // Hexadecimal takes the sign bit, so a negative value is either "-" or 2^63 and more: out of range too.
    Int64 Valeur;
    // Values from 0x110000 to 0xFFFFFFFF pass here and come out as U+FFFD.
    if (!TryStrToInt64(ANom.mid(1), Valeur) || Valeur < 0 || Valeur > 0xFFFFFFFFLL) return false;
    AEntite = ChercherEntiteParCaractere(Cardinal(Valeur));
  } else {
    AEntite = FDictParNom.value(ANom);
  }
  return AEntite != nullptr;
}

IEntiteSgml TEntitesSgml::ChercherEntiteParNom(const String& ANom) const {
  IEntiteSgml Entite;
  if (!TryChercherEntiteParNom(ANom, Entite)) throw Exception(EntiteSgml_RS_EntiteInconnue_S, {ANom});
  return Entite;
}

TEntitesXml::TEntitesXml() { AjouterEntite(39, u"apos"_s); }
