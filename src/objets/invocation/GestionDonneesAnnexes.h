#pragma once
// The annex data that travel with every call (the calling user's session, for instance): the calling side
// writes them, the serving side reads them and gets the back-end transaction to wrap the call in. Two
// composites make several managers, and their transactions, act as one.

#include "noyau/interfaces/I_JournalInvocationsServices.h"
#include "objets/serialisation/FormatSerialisation.h"

#include <QList>

inline constexpr TChaineRessource RS_PasUnGestionnaireDonneesAnnexes{
    u"Données annexes composées : l'objet lu de classe %s n'est pas un gestionnaire de données annexes",
    u"RS_PasUnGestionnaireDonneesAnnexes"};

struct ITransactionBackendServices : IInterface {
  static constexpr TGUID IID = TGUID::De("{64581BE2-A6FB-4FC4-ADB0-9FC845844877}");

  virtual void Debuter(const IRef<IJournalInvocationsServices>& AJournal) = 0;
  virtual void Terminer(bool ASucces) = 0;

protected:
  ~ITransactionBackendServices() = default;
};

struct IGestionDonneesAnnexes : IInterface {
  static constexpr TGUID IID = TGUID::De("{92CBCDB6-8F4A-44B7-BB23-2BEBB36FE65E}");

  // Calling side: the annex data of one outgoing call.
  virtual void EcrireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) = 0;
  // Serving side: reads them; the transaction to wrap the call in, or nil.
  virtual IRef<ITransactionBackendServices> LireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) = 0;

protected:
  ~IGestionDonneesAnnexes() = default;
};

// Opens its transactions in order and closes them in reverse; those opened before one that fails are closed
// as failed.
class TTransactionBackendServicesComposee final : public TImplemente<TObjetInterfacable, ITransactionBackendServices> {
  NORVIK_CLASSE(TTransactionBackendServicesComposee, TObjetInterfacable);

  explicit TTransactionBackendServicesComposee(QList<IRef<ITransactionBackendServices>> ATransactions)
      : TImplemente(true), FTransactions(std::move(ATransactions)) {}

  void Debuter(const IRef<IJournalInvocationsServices>& AJournal) override;
  void Terminer(bool ASucces) override;

private:
  QList<IRef<ITransactionBackendServices>> FTransactions;
};

// The managers write one after the other, without count or lengths: the reading side must compose the same
// managers in the same order.
class TGestionDonneesAnnexesComposee final : public TImplemente<TObjetSerialisable, IGestionDonneesAnnexes> {
  NORVIK_CLASSE_SERIALISABLE(TGestionDonneesAnnexesComposee, TObjetSerialisable);

  // The manager lives in interface references and frees itself at its
  // last release.
  TGestionDonneesAnnexesComposee() : TImplemente(true) {}
  explicit TGestionDonneesAnnexesComposee(QList<IRef<IGestionDonneesAnnexes>> AGestions)
      : TImplemente(true), FGestions(std::move(AGestions)) {}

  void EcrireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) override;
  // Nil when no manager gave a transaction, the one given, or a composite of those given.
  IRef<ITransactionBackendServices> LireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) override;

  // The count, then each manager as an object.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  QList<IRef<IGestionDonneesAnnexes>> FGestions;
};
