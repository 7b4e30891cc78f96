/*
 * Carries the update settings to and from one XML element, and gathers the class names and
 * registrations of the update contract. Writing and reading must agree on the element's name and
 * on its five attributes, so a change on one side needs the same on the other. The set of options
 * is spread over three Boolean attributes, while the hour and the start-up flag have one each.
 */
#include "objets/misesajour/IntfSvcMaj.h"

#include "objets/misesajour/ErreursSvcMaj.h"
#include "objets/misesajour/EvenementsSvcMaj.h"
#include "plateforme/Nombres.h"

namespace {

const String CElementParam = u"TypeParamClientSvcMajV1"_s;

// True is written as -1, which LireBooleenTexte reads back as true because it is a number other
// than 0.
String TexteBooleen(bool AValeur) { return AValeur ? u"-1"_s : u"0"_s; }

}  // namespace

void SerialiserParamClientSvcMajDansXml(const TypeParamClientSvcMaj& AParam, const IDOMNode& ANoeud) {
  IDOMElement Element = IDOMElement::Depuis(ANoeud.selectNode(CElementParam));
  if (!Element) {
    Element = ANoeud.ownerDocument().createElement(CElementParam);
    ANoeud.appendChild(Element);
  }
  Element.setAttribute(u"MajAutomatique"_s,
                       TexteBooleen(AParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique)));
  Element.setAttribute(u"MajHeureFixe"_s, TexteBooleen(AParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajHeureFixe)));
  Element.setAttribute(u"MajDerniereVersion"_s,
                       TexteBooleen(AParam.OptionsMaj.Contient(TypeOptionSvcMaj::osmDerniereVersion)));
  Element.setAttribute(u"HeureMaj"_s, IntToStr(AParam.HeureMaj));
  Element.setAttribute(u"MajDemarrage"_s, TexteBooleen(AParam.MajDemarrage));
}

bool DeserialiserParamClientSvcMajDepuisXml(TypeParamClientSvcMaj& AParam, const IDOMNode& ANoeud) {
  const IDOMElement Element = IDOMElement::Depuis(ANoeud.selectNode(CElementParam));
  if (!Element) return false;
  // Reading goes into a local record: a conversion error leaves before the assignment at the end,
  // so AParam keeps its former values.
  TypeParamClientSvcMaj Lu;
  // These names must match the ones the writer sets; osmDerniereVersion goes under
  // MajDerniereVersion.
  const std::pair<const char16_t*, TypeOptionSvcMaj> Options[]{
      {u"MajAutomatique", TypeOptionSvcMaj::osmMajAutomatique},
      {u"MajHeureFixe", TypeOptionSvcMaj::osmMajHeureFixe},
      {u"MajDerniereVersion", TypeOptionSvcMaj::osmDerniereVersion}};
  for (const auto& [Attribut, Option] : Options)
    if (LireBooleenTexte(Element.getAttribute(QString::fromUtf16(Attribut)))) Lu.OptionsMaj.Include(Option);
  Lu.HeureMaj = StrToInt(Element.getAttribute(u"HeureMaj"_s));
  Lu.MajDemarrage = LireBooleenTexte(Element.getAttribute(u"MajDemarrage"_s));
  AParam = Lu;
  return true;
}

QStringList NomsClassesAutoriseesSvcMaj() { return NomsClassesErreursSvcMaj() + NomsClassesEvenementsSvcMaj(); }

void DeclarerMetaInfosIntfSvcMaj() {
  DeclarerMetaInfosErreursSvcMaj();
  DeclarerMetaInfosEvenementsSvcMaj();
  DeclarerServiceInvocable<IServiceSvcMaj>();
  DeclarerServiceInvocable<IServiceSvcMajMajeure>();
  DeclarerServiceInvocable<IServiceClientSvcMaj>();
  DeclarerServiceInvocable<INotifClientSvcMaj>();
}
