#pragma once

// The login with the social network, and sharing the game's link. Sharing throws when the routes have no such link.
namespace kw::Social {

// Starts the SDK, or only reports the app as active when it has been started before.
void Start();

// The outcome is the event "FB_LOGIN", with the user's id or an empty text.
void FBLogin();

// Through the social network's dialog.
void ShareLink();

// Through the system's share sheet.
void MyShare();

}  // namespace kw::Social
