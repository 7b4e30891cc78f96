#pragma once
// Two interlocutors in one process joined by an in-memory byte path that stands for the invokers' side of
// the layer: each request and response is written as bytes into the other's inbox and read back when the
// inbox is served (Servir), as the message loop would. Each serves its own proxy list; responses go to its
// response manager. The routing of the real interlocutor is bypassed; the test closes both.

#include "communication/interlocuteur/Interlocuteur.h"
#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"
#include "objets/invocation/ListeProxiesServicesInvocables.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <deque>

struct TMessageEssai {
  TGUID Source;
  TGUID Destination;
  Integer Numero = 0;
  Integer Autorisations = 0;
  // The request or response as bytes.
  TBytes Octets;
};

class TInterlocuteurEssai final : public TInterlocuteur {
  NORVIK_CLASSE(TInterlocuteurEssai, TInterlocuteur);

  TInterlocuteurEssai() : TInterlocuteur(0, nullptr, nullptr, false), FIdentifiant(CreateGUID()) {}

  void Relier(TInterlocuteurEssai& APair) {
    FPair = &APair;
    APair.FPair = this;
  }

  TGUID GetIdentifiant() override { return FIdentifiant; }
  TInvocateurMultiple<IAbonneInterlocuteur> GetInvocateurAbonnes() override { return FAbonnes; }
  IRef<IContexteSerialisation> GetContexteSerialisation() override { return nullptr; }
  IRef<IGestionnaireReponsesServicesInvocables> GetGestionnaireReponses() override { return Reponses; }
  QList<TGUID> GetIdentifiantsImages() override { return Images; }
  TGUID GetIdCibleNotification() override { return IdCible; }
  void SetIdCibleNotification(const TGUID& AIdCible) override { IdCible = AIdCible; }
  bool AutoriserNotification(const TGUID& AIdCible, Integer AAutorisations) override {
    return !(AAutorisations & 0x2000) || IdCible == TGUID() || AIdCible == IdCible;
  }
  TBytes GetDonneesAnnexes(Integer) override { return {}; }

  void EnvoyerRequete(const TGUID& AIdSource, const TGUID& AIdDestination, Integer ANumero, Integer AAutorisations,
                      const TGUID& AGuidService, Integer AIndiceMethode, const TBytes& AParametres,
                      const TBytes&) override {
    if (!Actif) throw Exception(RS_CanalFerme);
    Requetes.append({AIdSource, AIdDestination, ANumero, AAutorisations, {}});
    TBytesStream Flux;
    {
      const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
      Formateur->EcrireBoolean(true);
      Formateur->EcrireGUID(AGuidService);
      Formateur->EcrireInteger(AIndiceMethode);
      Formateur->EcrireOctets(AParametres);
    }
    if (FPair && AIdDestination == FPair->FIdentifiant)
      FPair->Boite.push_back({AIdSource, AIdDestination, ANumero, AAutorisations, Flux.Bytes()});
  }

  void InterrompreEchange(const TGUID&, const TGUID&, Integer ANumero, Integer AAutorisations,
                          const String& AMessage) override {
    if (!Actif) throw Exception(RS_CanalFerme);
    // The interruption comes back here as the exchange's response, after what is already queued.
    Boite.push_back({{},
                     FIdentifiant,
                     ANumero,
                     AAutorisations,
                     Reponse(false, ExceptionEnOctets(EInterruptionAttenteReponse(AMessage), nullptr))});
  }

  // Serves what has arrived: requests run on the proxy list, responses reach the response manager.
  void Servir() {
    while (!Boite.empty()) {
      const TMessageEssai Message = Boite.front();
      Boite.pop_front();
      TBytesStream Flux(Message.Octets);
      const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
      if (!Formateur->LireBoolean()) {
        const bool Resultat = Formateur->LireBoolean();
        const TBytes Octets = Formateur->LireOctets();
        if (Resultat)
          Reponses->DistribuerReponse(Message.Numero, -1, nullptr, Octets, Message.Autorisations);
        else
          Reponses->DistribuerException(Message.Numero, OctetsEnException(Octets, nullptr));
        continue;
      }
      const TGUID Service = Formateur->LireGUID();
      const Integer Methode = Formateur->LireInteger();
      const TBytes Parametres = Formateur->LireOctets();
      ServirRequete(Message, Service, Methode, Parametres);
    }
  }

  void Desactiver() {
    Actif = false;
    Reponses->Terminer(0, true, RS_CanalFerme);
  }

  TListeProxiesServicesInvocables Liste;
  IRef<IGestionnaireReponsesServicesInvocables> Reponses = Creer<TGestionnaireReponsesServicesInvocables>();
  QList<TGUID> Images;
  TGUID IdCible;
  bool Actif = true;
  std::deque<TMessageEssai> Boite;
  QList<TMessageEssai> Requetes;

private:
  static TBytes Reponse(bool AResultat, const TBytes& AOctets) {
    TBytesStream Flux;
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    Formateur->EcrireBoolean(false);
    Formateur->EcrireBoolean(AResultat);
    Formateur->EcrireOctets(AOctets);
    return Flux.Bytes();
  }

  void Repondre(const TMessageEssai& AMessage, bool AResultat, const TBytes& AOctets) {
    FPair->Boite.push_back(
        {FIdentifiant, AMessage.Source, AMessage.Numero, AMessage.Autorisations, Reponse(AResultat, AOctets)});
  }

  void ServirRequete(const TMessageEssai& AMessage, const TGUID& AService, Integer AMethode,
                     const TBytes& AParametres) {
    // A callback's call, or its end, goes to the subscriber of its number.
    if (AMessage.Autorisations & 0x100000) {
      Reponses->DistribuerReponse(AMessage.Numero, AMethode, nullptr, AParametres, AMessage.Autorisations);
      return;
    }
    const bool Repondu = AMessage.Numero != 0 && !(AMessage.Autorisations & 0x80000);
    try {
      const TBytes Resultat =
          Liste.InvoquerService(AService, AMethode, AParametres, {}, nullptr, nullptr, AMessage.Autorisations);
      if (Repondu) Repondre(AMessage, true, Resultat);
    } catch (const Exception& E) {
      if (Repondu) Repondre(AMessage, false, ExceptionEnOctets(E, nullptr));
    }
  }

  TGUID FIdentifiant;
  TInterlocuteurEssai* FPair = nullptr;
  TInvocateurMultiple<IAbonneInterlocuteur> FAbonnes =
      CreerInvocateurMultiple<IAbonneInterlocuteur>(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
};
