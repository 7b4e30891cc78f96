#pragma once
// An invoker that joins a calling side to a serving side's proxy list in one process, over the bytes of the
// calls: the request is served by the list, an exception comes back as bytes and is raised again as its own
// class. It keeps what each call carried.

#include "objets/invocation/ListeProxiesServicesInvocables.h"
#include "objets/serialisation/ExceptionSerialisable.h"

#include <QList>

struct TAppelEssai {
  TGUID Service;
  Integer Methode = 0;
  TBytes Parametres;
  Integer Autorisations = 0;
  bool Asynchrone = false;
};

class TInvocateurEssai final : public TImplemente<TObjetInterfacable, IInvocateurService> {
  NORVIK_CLASSE(TInvocateurEssai, TObjetInterfacable);

  explicit TInvocateurEssai(TListeProxiesServicesInvocables& AServeur) : TImplemente(true), FServeur(AServeur) {}

  Cardinal GetTypeDeClient() override { return 128; }
  bool EstInvocateurNotification() override { return false; }
  IRef<IContexteSerialisation> GetContexteSerialisation() override { return nullptr; }
  TBytes Invoquer(const TGUID& AGuidService, Integer AIndiceMethode, TBytes& AParametres, Integer AAutorisations,
                  bool AAsynchrone) override {
    Appels.append({AGuidService, AIndiceMethode, AParametres, AAutorisations, AAsynchrone});
    TBytes Reponse;
    std::unique_ptr<Exception> Erreur;
    try {
      Reponse = FServeur.InvoquerService(AGuidService, AIndiceMethode, AParametres, DonneesAnnexes,
                                         GestionDonneesAnnexes, nullptr, AAutorisations | AutorisationsAjoutees);
    } catch (const Exception& E) {
      Erreur = OctetsEnException(ExceptionEnOctets(E, nullptr), nullptr);
    }
    if (AAsynchrone) return {};
    if (Erreur) Erreur->Relancer();
    return Reponse;
  }

  QList<TAppelEssai> Appels;
  // What the serving side receives beside the call.
  TBytes DonneesAnnexes;
  IRef<IGestionDonneesAnnexes> GestionDonneesAnnexes;
  Integer AutorisationsAjoutees = 0;

private:
  TListeProxiesServicesInvocables& FServeur;
};
