#pragma once
// A process-wide cache from type information to what a registry chose for the type (comparer, serialiser,
// string representation). Registry derives from TSingletonInfosGlobales<Registry, T> and supplies
//   static T CreerInfo(PTypeInfo ATypeInfo, Integer ATaille);  // nil ATypeInfo never reaches it
//   static void PreEnregistrer(TSingletonInfosGlobales::TTable& ATable);
// The first answer for a type, nil included, is final. No lock: the registries are filled on the main
// thread, and other threads only use what field descriptions already hold.

#include "objets/metainfo/InfoTypes.h"

#include <unordered_map>

template <class Registre, class T>
class TSingletonInfosGlobales {
public:
  using TTable = std::unordered_map<PTypeInfo, T>;

  // ATaille, the size of the type in bytes, matters only to the comparers.
  static T GetInfo(PTypeInfo ATypeInfo, Integer ATaille) {
    if (!ATypeInfo) return T();
    TTable& LTable = Table();
    if (const auto Trouve = LTable.find(ATypeInfo); Trouve != LTable.end()) return Trouve->second;
    return LTable.emplace(ATypeInfo, Registre::CreerInfo(ATypeInfo, ATaille)).first->second;
  }

protected:
  TSingletonInfosGlobales() = default;

private:
  static TTable& Table() {
    static TTable LTable = [] {
      TTable Initiale;
      Registre::PreEnregistrer(Initiale);
      return Initiale;
    }();
    return LTable;
  }
};
