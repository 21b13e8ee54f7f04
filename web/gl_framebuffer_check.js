// SDL asks whether the frame's canvas is complete each time it draws into it, that is every
// frame. In a browser that question waits for the graphics process to finish all the work sent
// before it: the game's thread and the drawing then take turns instead of overlapping, and a
// frame that is heavy to draw (the show's celebration) misses its time. A framebuffer found
// complete with a texture stays complete with that same texture (SDL never changes a texture's
// size or format after making it), so the answer is asked of the browser once per pairing.
mergeInto(LibraryManager.library, {
  glCheckFramebufferStatus__sig: 'ii',
  glCheckFramebufferStatus: function (target) {
    var fb = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    var tex = fb && GLctx.getFramebufferAttachmentParameter(
      target, 0x8CE0 /* COLOR_ATTACHMENT0 */, 0x8CD1 /* FRAMEBUFFER_ATTACHMENT_OBJECT_NAME */);
    var known = GL.sugarwhirlComplete || (GL.sugarwhirlComplete = new WeakMap());
    if (fb && tex && known.get(fb) === tex) return 0x8CD5 /* FRAMEBUFFER_COMPLETE */;
    var status = GLctx.checkFramebufferStatus(target);
    if (fb && tex && status == 0x8CD5) known.set(fb, tex);
    return status;
  },
  // The name SDL finds it by.
  emscripten_glCheckFramebufferStatus__sig: 'ii',
  emscripten_glCheckFramebufferStatus: 'glCheckFramebufferStatus',
});
