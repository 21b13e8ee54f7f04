// Starts the game in the page: the build with a worker thread where the page is cross-origin
// isolated (shared memory), the one-thread build anywhere else; the start package before the
// game, the rooms' packages after its first frame (or at once when a loading scene asks for
// one); what the game writes kept in IndexedDB; the browser's back as the game's back key.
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
      setInterval(keep, 1000);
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

  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.log("no offline copy of the site: " + e);
    });
  }

  function start() {
    loadPackage("start");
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
