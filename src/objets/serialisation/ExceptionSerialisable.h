#pragma once
// Exceptions that cross the remote-invocation boundary: each writes and reads itself like a serialisable
// object and is re-created on the other side by its class's meta-information, then raised again as its
// own class. They are also TObjects (a class reference for the registry, freed with Free when read), and
// their interface references do not count: the handler of the exception frees it.

#include "noyau/modele/NonCompte.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "plateforme/Exceptions.h"

inline constexpr TChaineRessource RS_PasUneException{u"L'objet lu de classe %s n'est pas une exception",
                                                     u"RS_PasUneException"};

// Exception as a class reference, for the meta-information of the serialisable exceptions.
inline constexpr TClasse CClasseException{u"Exception", &TObject::Classe};

class EExceptionSerialisable;
using TFabriqueException = EExceptionSerialisable* (*)();

class TInstanciateurExceptionSerialisable final : public TCustomInstanciateur {
  NORVIK_CLASSE(TInstanciateurExceptionSerialisable, TCustomInstanciateur);

  TInstanciateurExceptionSerialisable(TClass AClasse, TFabriqueException AFabrique)
      : TCustomInstanciateur(AClasse), FFabrique(AFabrique) {}
  // An exception with an empty message: the message comes with the content.
  TObject* Instancier() override;

private:
  TFabriqueException FFabrique;
};

// In the body of a serialisable exception class C derived from P; C has a constructor without arguments.
#define NORVIK_EXCEPTION_SERIALISABLE(C, P)                                                                        \
  NORVIK_CLASSE(C, P);                                                                                             \
  QString NomClasse() const override { return QStringLiteral(#C); }                                                \
  std::unique_ptr<Exception> Cloner() const override { return std::make_unique<C>(*this); }                        \
  [[noreturn]] void Relancer() const override { throw C(*this); }                                                  \
  static IRef<IMetaInfoClasse> DeclarerMetaInfoClasse() {                                                          \
    return TObjetSerialisable::DeclarerMetaInfo(&Classe, [](const IRef<IMetaInfoClasse>& AMetaInfo) {              \
      AMetaInfo->AjouterExtension(                                                                                 \
          IInstanciateur::IID,                                                                                     \
          Creer<TInstanciateurExceptionSerialisable>(&Classe, []() -> EExceptionSerialisable* { return new C; })); \
    });                                                                                                            \
  }                                                                                                                \
  IRef<IMetaInfoClasse> GetMetaInfoClasse() override { return DeclarerMetaInfoClasse(); }

class EExceptionSerialisable : public Exception, public TObject, public TNonCompte<IFSTout, IAvecMetaInfoClasse> {
public:
  using TClasseDeclaree = EExceptionSerialisable;
  static constexpr TClasse Classe{u"EExceptionSerialisable", &CClasseException};
  TClass ClassType() const override { return &Classe; }
  QString NomClasse() const override { return QStringLiteral("EExceptionSerialisable"); }
  std::unique_ptr<Exception> Cloner() const override { return std::make_unique<EExceptionSerialisable>(*this); }
  [[noreturn]] void Relancer() const override { throw EExceptionSerialisable(*this); }
  static IRef<IMetaInfoClasse> DeclarerMetaInfoClasse();
  IRef<IMetaInfoClasse> GetMetaInfoClasse() override { return DeclarerMetaInfoClasse(); }

  explicit EExceptionSerialisable(const QString& AMessage = QString()) : Exception(AMessage) {}
  EExceptionSerialisable(const EExceptionSerialisable& AAutre) : Exception(AAutre), TObject(), TNonCompte() {}
  ~EExceptionSerialisable() override = default;

  // Answers IInterface, IFSTout and IAvecMetaInfoClasse; the count is not kept.
  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override;

  // The message; a descendant writes its own fields after the inherited ones.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
};

class EExceptionSerialisableAvecTitre : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(EExceptionSerialisableAvecTitre, EExceptionSerialisable);

  EExceptionSerialisableAvecTitre() = default;
  EExceptionSerialisableAvecTitre(const QString& AMessage, const QString& ATitre)
      : EExceptionSerialisable(AMessage), FTitre(ATitre) {}

  const QString& Titre() const { return FTitre; }
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  QString FTitre;
};

// Stands for an exception of a class that cannot travel: its message and its class name.
class EExceptionRendueSerialisable final : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(EExceptionRendueSerialisable, EExceptionSerialisable);

  EExceptionRendueSerialisable() = default;
  EExceptionRendueSerialisable(const QString& AMessage, const QString& ANomClasseExceptionOrigine)
      : EExceptionSerialisable(AMessage), FNomClasseExceptionOrigine(ANomClasseExceptionOrigine) {}

  const QString& NomClasseExceptionOrigine() const { return FNomClasseExceptionOrigine; }
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  QString FNomClasseExceptionOrigine;
};

// The bytes of an exception for a response, by a binary formatter in UTF-8 carrying AContexte: a
// serialisable exception as it is, any other as an EExceptionRendueSerialisable of its message and class.
TBytes ExceptionEnOctets(const Exception& AException, const IRef<IContexteSerialisation>& AContexte);
// The exception written by ExceptionEnOctets, re-created as its own class; its Relancer raises it again.
// An unknown class name raises the formatter's meta-information message.
std::unique_ptr<Exception> OctetsEnException(const TBytes& AOctets, const IRef<IContexteSerialisation>& AContexte);

// So that these exceptions can be read before any was raised here.
void DeclarerMetaInfosExceptionSerialisable();
