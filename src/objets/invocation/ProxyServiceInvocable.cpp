/*
 * Sends a proxy's outgoing call through its invoker, and writes and reads the two fields that
 * travel with the proxy.
 */
#include "objets/invocation/ProxyServiceInvocable.h"

#include "objets/invocation/SerialisateurParametre.h"

TBytes TProxyServiceInvocable::Invoquer(Integer AIndiceMethode, TBytes& AParametres, Integer AAutorisations) {
  // The local reference holds the invoker for the whole call, even if SetInvocateur replaces the
  // field meanwhile.
  const IRef<IInvocateurService> Invocateur = FInvocateur;
  if (!Invocateur) throw Exception(RS_ProxySansInvocateur, {GUIDToString(FGuidService)});
  TBytes Resultat =
      Invocateur->Invoquer(FGuidService, AIndiceMethode, AParametres, AAutorisations, FAsynchronePossible);
  // Reached only when the invoker has returned: after an exception this step has not emptied the
  // caller's bytes.
  AParametres.clear();
  return Resultat;
}

void TProxyServiceInvocable::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  AFormateur.EcrireGUID(FGuidService);
  AFormateur.EcrireBoolean(FAsynchronePossible);
}

void TProxyServiceInvocable::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  // Same order as Serialiser; the other fields keep their values.
  FGuidService = AFormateur.LireGUID();
  FAsynchronePossible = AFormateur.LireBoolean();
}

void TProxyServiceInvocable::EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation) {
  EcrireElement(AFormateur, u"Classe"_s, [&] { AFormateur.EcrireString(ClassName()); });
  EcrireElement(AFormateur, u"Service"_s, [&] { AFormateur.EcrireGUID(FGuidService); });
  EcrireElement(AFormateur, u"AsynchronePossible"_s, [&] { AFormateur.EcrireBoolean(FAsynchronePossible); });
}
