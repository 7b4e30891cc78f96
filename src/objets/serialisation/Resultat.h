#pragma once
// Results: the outcome of an operation as a tree, each node with a message and two flags (error,
// cancellation). Results are serialisable: they travel with their class's meta-information name and are
// re-created as the same class. They are created with automatic freeing and live as long as a reference.

#include "objets/serialisation/ExceptionSerialisable.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <QList>

class EResultat;
struct IResultat;
using TTableauResultats = QList<IRef<IResultat>>;

inline constexpr TChaineRessource RS_Detail{u"Détail :", u"RS_Detail"};

struct IResultat : IInterface {
  static constexpr TGUID IID = TGUID::De("{AC15BF1D-9D54-4066-8558-52E28EF62EC8}");
  virtual QString GetMessage() = 0;
  virtual bool EstErreur() = 0;
  virtual bool EstAnnulation() = 0;
  virtual Integer GetNombreSousResultats() = 0;
  // In the order they were added.
  virtual TTableauResultats GetSousResultats() = 0;
  // Every result below this one, depth first, without this one.
  virtual TTableauResultats GetTousLesResultats() = 0;
  // An EResultatAnnulation for a cancellation, else an EResultat, carrying this result.
  virtual std::unique_ptr<EResultat> CreerException() = 0;
  // Nil is ignored.
  virtual void Ajouter(const IRef<IResultat>& AResultat) = 0;
  // Adds this result under AResultat, when not nil.
  virtual void AjouterA(const IRef<IResultat>& AResultat) = 0;

protected:
  ~IResultat() = default;
};

struct IErreur : IResultat {
  static constexpr TGUID IID = TGUID::De("{7EDE7C0D-59E9-48A2-9F86-DB5750D81117}");
  // Gathers errors under one summary: AErreur, made from AMessage when nil, receives this error.
  virtual void AjouterDansErreur(IRef<IErreur>& AErreur, const QString& AMessage) = 0;

protected:
  ~IErreur() = default;
};

// A result that shows a header before its message in the detailed text.
struct IEnteteResultat : IInterface {
  static constexpr TGUID IID = TGUID::De("{1EAFF3FC-B25F-42B0-81AA-AFA9D7773B01}");
  virtual QString GetEntete() = 0;

protected:
  ~IEnteteResultat() = default;
};

struct IExceptionAvecResultat : IInterface {
  static constexpr TGUID IID = TGUID::De("{C275F90D-68F5-418E-82DF-A3280560C496}");
  virtual IRef<IResultat> GetResultat() = 0;

protected:
  ~IExceptionAvecResultat() = default;
};

class TResultat : public TImplemente<TObjetSerialisable, IResultat> {
  NORVIK_CLASSE_SERIALISABLE(TResultat, TObjetSerialisable);

  // A result always frees itself at its last release.
  TResultat() : TImplemente(true) {}

  QString GetMessage() override { return {}; }
  bool EstErreur() override { return false; }
  bool EstAnnulation() override { return false; }
  Integer GetNombreSousResultats() override { return static_cast<Integer>(FSousResultats.size()); }
  TTableauResultats GetSousResultats() override { return FSousResultats; }
  TTableauResultats GetTousLesResultats() override;
  std::unique_ptr<EResultat> CreerException() override;
  void Ajouter(const IRef<IResultat>& AResultat) override;
  void AjouterA(const IRef<IResultat>& AResultat) override;

  // The count of sub-results, then each as an object in the same format; objects read that are not
  // results are dropped.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TResultat() override = default;

private:
  TTableauResultats FSousResultats;
};

// IErreur repeats IResultat's operations: TResultat's answer.
class TErreur_ : public TImplemente<TResultat, IErreur> {
  NORVIK_CLASSE_SERIALISABLE(TErreur_, TResultat);

  // A result always frees itself at its last release.
  TErreur_() = default;

  QString GetMessage() override { return TResultat::GetMessage(); }
  bool EstErreur() override { return true; }
  bool EstAnnulation() override { return TResultat::EstAnnulation(); }
  Integer GetNombreSousResultats() override { return TResultat::GetNombreSousResultats(); }
  TTableauResultats GetSousResultats() override { return TResultat::GetSousResultats(); }
  TTableauResultats GetTousLesResultats() override { return TResultat::GetTousLesResultats(); }
  std::unique_ptr<EResultat> CreerException() override { return TResultat::CreerException(); }
  void Ajouter(const IRef<IResultat>& AResultat) override { TResultat::Ajouter(AResultat); }
  void AjouterA(const IRef<IResultat>& AResultat) override { TResultat::AjouterA(AResultat); }
  void AjouterDansErreur(IRef<IErreur>& AErreur, const QString& AMessage) override;

protected:
  ~TErreur_() override = default;
};

class TErreur : public TErreur_ {
  NORVIK_CLASSE_SERIALISABLE(TErreur, TErreur_);

  // A result always frees itself at its last release.
  TErreur() = default;
  static IRef<IErreur> CreateMessage(const QString& AMessage);

  QString GetMessage() override { return FMessage; }
  // The sub-results, then the message.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TErreur() override = default;

  QString FMessage;
};

class TErreurAnnulation final : public TErreur {
  NORVIK_CLASSE_SERIALISABLE(TErreurAnnulation, TErreur);

  // A result always frees itself at its last release.
  TErreurAnnulation() = default;
  static IRef<IErreur> CreateMessage(const QString& AMessage);

  bool EstAnnulation() override { return true; }
};

// Carries a whole result; its message is the result's.
class EResultat : public EExceptionSerialisable, public TNonCompte<IExceptionAvecResultat> {
  NORVIK_EXCEPTION_SERIALISABLE(EResultat, EExceptionSerialisable);

  explicit EResultat(const IRef<IResultat>& AResultat = nullptr);

  const IRef<IResultat>& Resultat() const { return FResultat; }
  void SetResultat(const IRef<IResultat>& AResultat) { FResultat = AResultat; }
  IRef<IResultat> GetResultat() override { return FResultat; }

  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override;
  // The message, then the result as an object ("NIL" for nil); a result read replaces the message.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  IRef<IResultat> FResultat;
};

class EResultatAnnulation final : public EResultat {
  NORVIK_EXCEPTION_SERIALISABLE(EResultatAnnulation, EResultat);
  using EResultat::EResultat;
};

enum class TypeOptionFormaterResultat : Byte { ofrUneLigne };
BOOST_DESCRIBE_ENUM(TypeOptionFormaterResultat, ofrUneLigne)
using TypeOptionsFormaterResultat = TypeSet<TypeOptionFormaterResultat>;

// The message, then "Détail :" and the messages of every result below, one a line, or on one line
// between brackets with ofrUneLigne.
QString FormaterResultat(const IRef<IResultat>& AResultat, TypeOptionsFormaterResultat AOptions);
// The message, then for each result below: ASeparateur, its header and CRLF (with AAvecEntetes and a
// result that has one), its message.
QString TexteResultatEtDetails(const IRef<IResultat>& AResultat, bool AAvecEntetes, const QString& ASeparateur);

// The results and exceptions that a peer sends back, re-creatable by name.
void DeclarerMetaInfosResultat();
