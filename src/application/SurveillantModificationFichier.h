#pragma once
// Watches one file for changes with a notification thread of its own (inotify on the file's folder) and
// reports each change at idle time on the main thread to a handler. The thread only sets a flag and wakes
// the main thread. A folder that does not exist yet is not a failure: the thread watches its nearest
// existing ancestor until the folder appears. When the thread fails, the handler is told once and a new
// thread is started 60000 ms later (THorlogeApplication).
// The creator registers the service at idle time; main thread only, except the thread itself.

#include "application/ServicesApplication.h"
#include "noyau/threads/ZvThread.h"
#include "plateforme/DescripteurPossede.h"

#include <atomic>
#include <memory>

inline constexpr Cardinal FILE_NOTIFY_CHANGE_FILE_NAME = 0x01;
inline constexpr Cardinal FILE_NOTIFY_CHANGE_DIR_NAME = 0x02;
inline constexpr Cardinal FILE_NOTIFY_CHANGE_ATTRIBUTES = 0x04;
inline constexpr Cardinal FILE_NOTIFY_CHANGE_SIZE = 0x08;
inline constexpr Cardinal FILE_NOTIFY_CHANGE_LAST_WRITE = 0x10;

inline constexpr Int64 DelaiRelanceSurveillanceMs = 60000;

struct ITraitementSurModificationFichier : IInterface {
  static constexpr TGUID IID = TGUID::De("{F9C0B44C-F326-4FCD-92A9-3C487FFD629D}");

  virtual void SurModificationFichier(const String& ANomFichier) = 0;
  // AException belongs to the failed thread and goes with it right after the call.
  virtual void SurErreurSurveillance(const String& ANomFichier, const Exception& AException) = 0;

protected:
  ~ITraitementSurModificationFichier() = default;
};

class TThreadNotificationsFichier final : public TZvThread {
public:
  // Created suspended; raises naming eventfd when the stop event cannot be made.
  TThreadNotificationsFichier(const String& ANomFichier, Cardinal AFlagNotifications);
  ~TThreadNotificationsFichier() override;

  // Signals the stop event and waits for the thread to end.
  void Arreter();
  // Reads and clears the change mark.
  bool PrendreFichierModifie() { return FFichierModifie.exchange(false); }

protected:
  void Execute() override;

private:
  void Surveiller(int AInotify);
  void NoterSiModifie();

  const String FNomFichier;
  const Cardinal FFlagNotifications;
  const TDescripteurPossede FEventFinThreadPrincipal;
  std::atomic<bool> FFichierModifie{false};
  Int64 FLastWriteTime = 0;
};

class TSurveillantModificationFichier final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TSurveillantModificationFichier, TServiceNorvikNonReentrant);

  // Starts the notification thread at once.
  TSurveillantModificationFichier(String AFichier, ITraitementSurModificationFichier* ATraitement,
                                  Cardinal AFlagNotifications);
  ~TSurveillantModificationFichier() override;

  bool Executer() override;
  // From now on nothing is reported.
  void DetacherTraitement() { FTraitement = nullptr; }

private:
  void Demarrer();

  String FFichier;
  IRef<ITraitementSurModificationFichier> FTraitement;
  Cardinal FFlagNotifications;
  std::unique_ptr<TThreadNotificationsFichier> FThread;
  Int64 FRelance = 0;
};
