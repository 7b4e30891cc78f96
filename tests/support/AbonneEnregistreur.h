#pragma once
// A subscriber of communication reports that writes each one down as a line, from any thread, and lets a
// test wait, with a bounded time, until a line shows up.

#include "communication/transport/I_AbonneCommunication.h"

#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class TAbonneEnregistreur final : public IAbonneCommunication {
public:
  virtual ~TAbonneEnregistreur() = default;
  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    *AObjet = AIID == IAbonneCommunication::IID || AIID == IInterface::IID ? this : nullptr;
    return *AObjet ? S_OK : E_NOINTERFACE;
  }
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }

  void TraiterActivation() override { Noter(u"activation"_s); }
  void TraiterDesactivation() override { Noter(u"desactivation"_s); }
  void TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) override {
    {
      const std::lock_guard Verrou(FVerrou);
      FDernierCanal = ACanal;
      FDerniereDescription = ANomCanal;
    }
    Noter(u"ouverture"_s);
  }
  void TraiterFermetureCanal(THandleCanal) override { Noter(u"fermeture"_s); }
  void TraiterEnvoiDonnees(THandleCanal, Integer AIdEchange) override {
    Noter(u"envoi "_s + String::number(AIdEchange));
  }
  void TraiterReceptionDonnees(THandleCanal, TBytes& ADonnees) override {
    {
      const std::lock_guard Verrou(FVerrou);
      Corps << ADonnees;
    }
    Noter(u"reception "_s + String::number(ADonnees.size()));
  }
  void TraiterErreur(THandleCanal, const String& AMessage, TypeGraviteErreurCommunication AGravite) override {
    Noter(u"erreur "_s + String::number(int(AGravite)) + u' ' + AMessage);
  }
  void TraiterTrace(const String& ATrace) override { Noter(u"trace "_s + ATrace); }

  // True once ANombre lines begin with ADebut; false after ADelai ms (by default, a bound that only a hang
  // reaches, even on a busy machine).
  bool Attendre(const String& ADebut, Integer ADelai = 30000, Integer ANombre = 1) {
    std::unique_lock Verrou(FVerrou);
    return FCondition.wait_for(Verrou, std::chrono::milliseconds(ADelai), [&] {
      Integer Nombre = 0;
      for (const String& Ligne : FLignes)
        Nombre += Ligne.startsWith(ADebut) ? 1 : 0;
      return Nombre >= ANombre;
    });
  }
  // Unshared copies: the reporting thread grows the lists in place once it sees itself alone on them, and
  // Qt reads that count without ordering it after the release of a copy dropped on the test's thread.
  QStringList Lignes() {
    const std::lock_guard Verrou(FVerrou);
    return QStringList(FLignes.cbegin(), FLignes.cend());
  }
  QList<TBytes> CorpsRecus() {
    const std::lock_guard Verrou(FVerrou);
    return QList<TBytes>(Corps.cbegin(), Corps.cend());
  }
  THandleCanal DernierCanal() {
    const std::lock_guard Verrou(FVerrou);
    return FDernierCanal;
  }
  String DerniereDescription() {
    const std::lock_guard Verrou(FVerrou);
    return FDerniereDescription;
  }
  void Vider() {
    const std::lock_guard Verrou(FVerrou);
    FLignes.clear();
    Corps.clear();
  }

private:
  void Noter(const String& ALigne) {
    {
      const std::lock_guard Verrou(FVerrou);
      FLignes << ALigne;
    }
    FCondition.notify_all();
  }

  std::mutex FVerrou;
  std::condition_variable FCondition;
  QStringList FLignes;
  QList<TBytes> Corps;
  THandleCanal FDernierCanal = CanalAucun;
  String FDerniereDescription;
};
