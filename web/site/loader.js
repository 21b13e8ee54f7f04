// Starts the game in the page: the build with a worker thread where the page is cross-origin
// isolated (shared memory), the one-thread build anywhere else; the start package and the
// page's own device class's start pictures before the game, the map's and the rooms' packages
// after its first frame (or at once when a loading scene asks for one); what the game writes
// kept in IndexedDB; the browser's back as the game's back key.
(function () {
  "use strict";
  var threads = self.crossOriginIsolated === true && typeof SharedArrayBuffer !== "undefined";
  var variant = threads ? "mt" : "st";
  var note = document.getElementById("note");
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has("trace")) args.push("--trace");
  params.getAll("set").forEach(function (a) { args.push("--set", a); });

  var index = null;          // every file's package (packages.json)
  var requested = {};        // packages asked for
  var syncing = false, syncAgain = false;

  // The device class the game plays on this page, as it picks its frame from the page's size
  // (web/page_frame.cpp): a page of a described frame's size plays that frame, any other the
  // tablet's where its shorter side is at least 700 CSS pixels, else the 4-inch phone's.
  function deviceClass() {
    var r = document.getElementById("canvas").getBoundingClientRect();
    var w = Math.max(1, Math.round(r.width)), h = Math.max(1, Math.round(r.height));
    var shorter = Math.min(w, h), longer = Math.max(w, h);
    if (shorter === 640 && longer === 960) return "i4";
    if (shorter === 640 && longer === 1136) return "i5";
    if (shorter === 1536 && longer === 2048) return "ipad";
    return shorter >= 700 ? "ipad" : "i5";
  }

  function loadPackage(name) {
    if (requested[name]) return;
    requested[name] = true;
    var s = document.createElement("script");
    s.src = name + ".js";
    s.onerror = function () { console.log("package " + name + " could not be fetched"); };
    document.body.appendChild(s);
  }

  // What the game wrote goes to IndexedDB: every second when something may have changed, and
  // when the page is hidden or left.
  function keep() {
    if (typeof FS === "undefined" || !FS.syncfs) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    var started = performance.now();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.log("the game's files could not be kept: " + err);
      else window.sugarwhirlKeptAt = started;  // everything written before this is kept
      if (syncAgain) { syncAgain = false; keep(); }
    });
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.log(t); },
    preRun: [function () {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      Module.addRunDependency("kept files");
      FS.syncfs(true, function (err) {
        if (err) console.log("the kept files could not be read: " + err);
        Module.removeRunDependency("kept files");
      });
    }],
    sugarwhirlStarted: function () {
      window.sugarwhirlFirstFrame = performance.now();
      window.sugarwhirlVariant = variant;
      note.textContent = "";
      (index ? index.order : []).forEach(loadPackage);
      // The offline copy is made after the first frame, not fetched alongside the start.
      if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(function (e) {
          console.log("no offline copy of the site: " + e);
        });
      }
      setInterval(keep, 1000);
      // Browsers let sound start only in answer to a press: a finger lifted, a mouse button
      // or a key. SDL's own wake-up listens for a finger put down, which is not such a press,
      // and only once: on a phone or tablet the game would stay silent.
      ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (kind) {
        document.addEventListener(kind, function wake() {
          var sound = Module.SDL2 && Module.SDL2.audioContext;
          if (!sound) return;
          if (sound.state === "suspended") sound.resume();
          else document.removeEventListener(kind, wake, true);
        }, true);
      });
      document.addEventListener("visibilitychange", function () {
        if (document.visibilityState === "hidden") keep();
      });
      window.addEventListener("pagehide", keep);
      // One entry of the page's own catches the browser's back button.
      history.pushState({ sugarwhirl: true }, "");
      window.addEventListener("popstate", function () {
        history.pushState({ sugarwhirl: true }, "");
        Module._sugarwhirl_back();
      });
    },
    sugarwhirlFetch: function (path) {
      if (!index) return;
      var name = index.files[path] || index.files["assets/iPhone/" + path];
      if (name) loadPackage(name);
    },
  };

  function start() {
    loadPackage("start");
    var cls = deviceClass();
    window.sugarwhirlDeviceClass = cls;
    if (index.start && index.start[cls]) loadPackage(index.start[cls]);
    var s = document.createElement("script");
    s.src = "sugarwhirl-" + variant + ".js";
    s.onerror = function () { note.textContent = "The game could not be loaded."; };
    document.body.appendChild(s);
  }

  // The site's own settings (settings.json: {"moregames.url": "..."}), then the page's.
  Promise.all([
    fetch("packages.json").then(function (r) { return r.json(); }),
    fetch("settings.json").then(function (r) { return r.ok ? r.json() : {}; })
      .catch(function () { return {}; }),
  ]).then(function (got) {
    index = got[0];
    var site = got[1] || {};
    Object.keys(site).forEach(function (k) { args.unshift("--set", k + "=" + site[k]); });
    start();
  }).catch(function (e) {
    console.log("the site's package list could not be read: " + e);
    note.textContent = "The game could not be loaded.";
  });
})();
