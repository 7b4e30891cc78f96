#pragma once
// Routes the replies of invocable services to their subscribers, by request number.

#include "plateforme/Exceptions.h"
#include "plateforme/Interface.h"

#include <memory>

struct IContexteSerialisation;

struct IAbonneReponseServiceInvocable : IInterface {
  static constexpr TGUID IID = TGUID::De("{0F66AA33-B5A6-48C8-8564-EF2C9076DC5E}");

  // AIndiceMethode -1: the result bytes; any other: a call of a callback the subscriber stands for.
  virtual void SurReponse(Integer AIndiceMethode, const IRef<IContexteSerialisation>& AContexte, const TBytes& AOctets,
                          Integer AAutorisations) = 0;
  virtual void SurException(std::unique_ptr<Exception> AException) = 0;
  virtual void SurFin(bool AInterrompu, const String& AMessage) = 0;

protected:
  ~IAbonneReponseServiceInvocable() = default;
};

struct IGestionnaireReponsesServicesInvocables : IInterface {
  static constexpr TGUID IID = TGUID::De("{CBBD55CE-59C9-4428-91BA-9E91A48FB110}");

  // The request number, never 0 and never one still registered.
  virtual Integer Abonner(const IRef<IAbonneReponseServiceInvocable>& AAbonne) = 0;
  // Forgets the numbers given since the last annex-data write.
  virtual void OublierNumerosRecents() = 0;
  // Ends every number given since the last annex-data write, as interrupted with AMessage.
  virtual void EchouerNumerosRecents(const String& AMessage) = 0;
  virtual void DistribuerReponse(Integer ANumero, Integer AIndiceMethode, const IRef<IContexteSerialisation>& AContexte,
                                 const TBytes& AOctets, Integer AAutorisations) = 0;
  virtual void DistribuerException(Integer ANumero, std::unique_ptr<Exception> AException) = 0;
  // ANumero 0 ends every subscriber.
  virtual void Terminer(Integer ANumero, bool AInterrompu, const String& AMessage) = 0;
  virtual bool EstVide() = 0;

protected:
  ~IGestionnaireReponsesServicesInvocables() = default;
};
