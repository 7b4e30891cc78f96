#pragma once
// Announces a fixed-hour update to the subscribers of an update client: two hours before, five minutes
// before, and its cancellation once one of them was made. Its step runs at idle time as an application
// service; times come from THorlogeApplication. Owned by the low-level client. Main thread only.

#include "application/ServicesApplication.h"
#include "application/misesajour/I_ClientSvcMaj.h"

#include <array>

class TNotificateurMajProgrammee final : public TObject {
  NORVIK_CLASSE(TNotificateurMajProgrammee, TObject);

  // Thresholds of the announcements, and how late a due instant cancels the schedule.
  static constexpr Int64 DelaiLong = 7200000;
  static constexpr Int64 DelaiCourt = 300000;
  static constexpr Int64 RetardAnnulation = 180000;

  // Registers its idle-time service.
  explicit TNotificateurMajProgrammee(const IRef<IAbonneClientSvcMaj>& AAbonne);

  // The version is kept in every case; the same hour again changes nothing else. Another hour cancels the
  // former schedule and sets the next occurrence of AHeureMaj (minutes after local midnight).
  void SetProchaineMaj(TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenreApp, const TypeVersion& AVersion,
                       Integer AHeureMaj);
  // Nothing scheduled any more; a cancellation is announced at the next step when an announcement was made.
  void AnnulerMaj();
  // The announcement due now, without marking it; false (an empty version) when none is.
  bool MajProgrammee(TypeMajProgrammee& AMaj);
  // One step, as its service runs it.
  void Executer();

protected:
  ~TNotificateurMajProgrammee() override;

private:
  // Milliseconds left before the due instant.
  Int64 Restant() const;
  // The first nature, short then long, whose threshold covers ARestant.
  static bool NatureDe(Int64 ARestant, TypeNatureDelaiAvantMaj& ANature);

  IRef<IAbonneClientSvcMaj> FAbonne;
  TypeProduitNorvik FProduit = TypeProduitNorvik::PZV_NONASSIGNE;
  TypeGenreApplicationNorvik FGenreApp = TypeGenreApplicationNorvik::GAN_Indefini;
  TypeVersion FVersion;
  // -1 when nothing is scheduled.
  Integer FHeureMaj = -1;
  IRef<IServiceNorvik> FServiceNorvik;
  Int64 FTickcountProchaineMaj = 0;
  std::array<bool, 2> FNotifieDeMajProgrammee{};
  // Set only by a cancellation that follows an announcement.
  bool FNotifierMajAnnulee = false;
};
