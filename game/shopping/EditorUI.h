#pragma once
// The editor tools' menu holder; it has no behaviour of its own at run time.
class EditorUI {};
