#pragma once
// The port and the multicast groups of the console's UDP discovery, kept in the node
// "PARAMETRESCONNEXIONSCLIENT" of the application's parameter file. A damaged node never stops the console:
// bad values fall back to the defaults and the node is written again. Main thread.

#include "application/PersistanceParametresApplicatif.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "serveurs/decouverte/Type_ParametrageUDPClient.h"

struct IParametresRechercheUDP : IInterface {
  static constexpr TGUID IID = TGUID::De("{51342C3F-467A-4CB2-8A75-69018AF6CE6D}");

  // Each setter stores and writes the node only when the value changes.
  virtual void SetPortUDP(Word APort) = 0;
  virtual void SetAdresseMulticastIPv4(const TBytes& AAdresse) = 0;
  virtual void SetAdresseMulticastIPv6(const TBytes& AAdresse) = 0;
  virtual TypeParametresRechercheUDPClient GetParametresCourants() = 0;
  virtual TypeParametresRechercheUDPClient GetParametresParDefaut() = 0;

protected:
  ~IParametresRechercheUDP() = default;
};

class TParametresRechercheUDP final : public TImplemente<TObjetInterfacable, IParametresRechercheUDP> {
  NORVIK_CLASSE(TParametresRechercheUDP, TObjetInterfacable);

  // Starts from the defaults, then reads the node.
  TParametresRechercheUDP(const IRef<IPersistanceParametresApplicatif>& APersistance,
                          const TypeParametresRechercheUDPClient& ADefauts);

  void SetPortUDP(Word APort) override;
  void SetAdresseMulticastIPv4(const TBytes& AAdresse) override;
  void SetAdresseMulticastIPv6(const TBytes& AAdresse) override;
  TypeParametresRechercheUDPClient GetParametresCourants() override { return FCourants; }
  TypeParametresRechercheUDPClient GetParametresParDefaut() override { return FDefauts; }

private:
  void LireNoeud();
  void EcrireNoeud();

  IRef<IPersistanceParametresApplicatif> FPersistance;
  TypeParametresRechercheUDPClient FCourants;
  const TypeParametresRechercheUDPClient FDefauts;
};
