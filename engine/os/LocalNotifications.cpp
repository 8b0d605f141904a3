/*
 * Holds scheduled notifications in memory and appends each registration, send and cancel to a
 * file. A frame hook runs Poll, which first retires an old banner, then takes at most one due
 * entry off `pending` and draws it. The file is not read back here, so a new instance starts with
 * nothing pending.
 */
#include "engine/os/LocalNotifications.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/os/OverlayBuilder.h"

namespace engine {

LocalNotifications::LocalNotifications() {
    // Without a runtime no hook is added, and entries stay pending until Poll is called directly.
    if (Runtime* runtime = Runtime::Instance()) hook = runtime->AddHook(FramePhase::AfterRoutines, [this] { Poll(); });
}

LocalNotifications::~LocalNotifications() = default;

LocalNotifications* LocalNotifications::Current() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? &runtime->Service<LocalNotifications>() : nullptr;
}

void LocalNotifications::Write(const std::string& line) {
    // Append mode keeps the earlier lines. If the file cannot be opened, only the record is lost:
    // callers have already changed the lists in memory.
    std::ofstream out(Files::Join(Files::DataPath(), FILE_NAME), std::ios::app);
    if (!out) {
        Log::Warning("The notifications file cannot be written");
        return;
    }
    out << line << '\n';
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    // Ids are unique in `channels`: registering one again overwrites its entry in place.
    auto same = std::find_if(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels.end()) {
        *same = channel;
    } else {
        channels.push_back(channel);
    }
    // dump without an indent puts everything on one line and escapes line breaks inside strings,
    // which keeps the file at one record a line.
    Write(nlohmann::json{{"action", "register_channel"},
                         {"id", channel.id},
                         {"name", channel.name},
                         {"importance", channel.importance},
                         {"description", channel.description}}
              .dump());
}

bool LocalNotifications::HasChannel(const std::string& id) const {
    return std::any_of(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == id; });
}

void LocalNotifications::CancelNotification(int id) {
    // An unknown id removes nothing, yet the cancel is still written. A banner already on screen
    // is not affected.
    std::erase_if(pending, [id](const Scheduled& s) { return s.id == id; });
    Write(nlohmann::json{{"action", "cancel"}, {"id", id}}.dump());
}

void LocalNotifications::SendNotificationWithExplicitID(const LocalNotification& notification, const std::string& channelId, int id) {
    // An unregistered channel only earns a warning; the notification is scheduled all the same.
    if (!HasChannel(channelId)) Log::Warning("Notification " + std::to_string(id) + " is sent on the unregistered channel " + channelId);
    // Keeps ids unique in `pending`: sending id 7 twice leaves only the second, at the end of the
    // list.
    std::erase_if(pending, [id](const Scheduled& s) { return s.id == id; });
    pending.push_back({id, channelId, notification});
    const Color c = notification.color;
    Write(nlohmann::json{{"action", "send"},
                         {"id", id},
                         {"channel", channelId},
                         {"title", notification.title},
                         {"text", notification.text},
                         {"smallIcon", notification.smallIcon},
                         {"largeIcon", notification.largeIcon},
                         {"color", {c.r, c.g, c.b, c.a}},
                         {"fireTime", LocalClock::Format(notification.fireTime)}}
              .dump());
}

void LocalNotifications::Poll() {
    // A banner shown at 10.0 goes at the first poll from 14.0 on. The handle is asked first
    // because a tap may have removed the banner already.
    if (GameObject* shown = banner.Get(); shown && Time::unscaledTime - bannerShownAt >= BANNER_SECONDS) {
        Destroy(shown);
        banner = {};
    }
    if (pending.empty()) return;
    const auto now = LocalClock::Now();
    // Finds the first due entry in sending order, not the one with the earliest time; others that
    // are due wait for later frames.
    auto due = std::find_if(pending.begin(), pending.end(), [&](const Scheduled& s) { return s.notification.fireTime <= now; });
    if (due == pending.end()) return;
    // Copied because the erase below invalidates `due`.
    const Scheduled fired = *due;
    pending.erase(due);
    Log::Info("Notification " + std::to_string(fired.id) + " is due: " + fired.notification.title);
    ShowBanner(fired);
}

void LocalNotifications::ShowBanner(const Scheduled& due) {
    if (GameObject* old = banner.Get()) Destroy(old);
    GameObject* root = OverlayBuilder::Root(BANNER_NAME);
    // With no scene the notification is only logged, since Poll has already taken it off
    // `pending`.
    if (!root) return;
    const Color accent = due.notification.color;
    Image* box = OverlayBuilder::Panel(root, "Box", {20, 830, 500, 110}, Color(0.1f, 0.1f, 0.14f, 0.94f));
    OverlayBuilder::Panel(box->gameObject, "Accent", {0, 0, 10, 110}, accent);
    OverlayBuilder::Label(box->gameObject, "Title", {24, 58, 460, 44}, due.notification.title, 24, Color::White(), TextAnchor::MiddleLeft);
    OverlayBuilder::Label(box->gameObject, "Text", {24, 10, 460, 48}, due.notification.text, 20, Color(0.85f, 0.87f, 0.9f, 1), TextAnchor::MiddleLeft);
    Handle<GameObject> handle(root);
    // A fully transparent button over the whole box takes the tap. It captures a handle, not the
    // raw pointer, because the banner can also be destroyed by Poll or by a newer banner.
    OverlayBuilder::AddButton(box->gameObject, "Dismiss", {0, 0, 500, 110}, Color(0, 0, 0, 0), "", 0, [handle] {
        if (GameObject* go = handle.Get()) Destroy(go);
    });
    banner = handle;
    // Starts the time that Poll measures against BANNER_SECONDS.
    bannerShownAt = Time::unscaledTime;
}

}  // namespace engine
