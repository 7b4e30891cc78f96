#pragma once
// The temporary home of one parameter value during a remote call, with the containers of its parts (one
// per record field; for arrays the element and its position) and the containers coupled with it. Values
// are C++ objects, built and destroyed through the operations of their type: a container never holds the
// nominal bytes that the call descriptions compute with.

#include "plateforme/Objet.h"

#include <cstddef>
#include <new>
#include <vector>

// How to build, destroy and copy a value of one C++ type.
struct TOperationsValeur {
  std::size_t Taille;
  std::size_t Alignement;
  void (*Construire)(void* AAdresse);
  void (*Detruire)(void* AAdresse);
  void (*Copier)(const void* ASource, void* ADestination);
};

template <class T>
const TOperationsValeur* OperationsDe() {
  static constexpr TOperationsValeur Operations{sizeof(T), alignof(T), [](void* AAdresse) { ::new (AAdresse) T(); },
                                                [](void* AAdresse) { static_cast<T*>(AAdresse)->~T(); },
                                                [](const void* ASource, void* ADestination) {
                                                  *static_cast<T*>(ADestination) = *static_cast<const T*>(ASource);
                                                }};
  return &Operations;
}

class TConteneurParametre final : public TObject {
  NORVIK_CLASSE(TConteneurParametre, TObject);

  // Holds one default-built value of AOperations' type.
  TConteneurParametre(const QString& ANom, const TOperationsValeur* AOperations);
  // ATailleOctets zero bytes: a value copied as it is in memory.
  TConteneurParametre(const QString& ANom, std::size_t ATailleOctets);
  // A view on a value held elsewhere (a field of a record held by the parent container).
  TConteneurParametre(const QString& ANom, void* AAdresseValeur);

  const QString& Nom() const { return FNom; }
  void* AdresseValeur() const { return FAdresseValeur; }

  // Sub-containers and couples are not owned: the serialiser that made them releases them.
  Integer NombreSousConteneurs() const { return static_cast<Integer>(FSousConteneurs.size()); }
  void SetNombreSousConteneurs(Integer ANombre) { FSousConteneurs.resize(static_cast<std::size_t>(ANombre)); }
  TConteneurParametre* SousConteneur(Integer AIndice) const {
    return FSousConteneurs.at(static_cast<std::size_t>(AIndice));
  }
  void SetSousConteneur(Integer AIndice, TConteneurParametre* AConteneur) {
    FSousConteneurs.at(static_cast<std::size_t>(AIndice)) = AConteneur;
  }
  Integer NombreConteneursCouples() const { return static_cast<Integer>(FConteneursCouples.size()); }
  TConteneurParametre* ConteneurCouple(Integer AIndice) const {
    return FConteneursCouples.at(static_cast<std::size_t>(AIndice));
  }
  void CouplerAvec(TConteneurParametre* AConteneur) { FConteneursCouples.push_back(AConteneur); }

  // ANombre default-built values kept by the container until the next call or its end (the elements of
  // an open array it read); nil for 0.
  void* ReserverElements(const TOperationsValeur* AOperations, Integer ANombre);

protected:
  ~TConteneurParametre() override;

private:
  void LibererElements();

  QString FNom;
  void* FAdresseValeur;
  const TOperationsValeur* FOperations = nullptr;
  bool FOctetsPossedes = false;
  std::vector<TConteneurParametre*> FSousConteneurs;
  std::vector<TConteneurParametre*> FConteneursCouples;
  const TOperationsValeur* FOperationsElements = nullptr;
  void* FElements = nullptr;
  Integer FNombreElements = 0;
};
