'use strict';
// The course's layer of real elements for screen readers, over the canvas: a button for every
// control placed where the control is drawn, a slider for the volume, the words on screen as
// text, and a polite live region that says each line as it starts. It draws nothing, and the
// pointer goes through it to the canvas as before; a reader's activation of a button presses the
// control as a tap would. The app tells it only what changed (Module.courseReader).
(function () {
  // The design of the arrangement on the stage, which the app's boxes are given in: the app
  // tells it at first and whenever the screen's shape brings another arrangement.
  const design = { width: 1280, height: 800 };
  const layer = document.createElement('div');
  layer.id = 'reader';
  const line = document.createElement('div');
  line.id = 'reader-line';
  line.setAttribute('aria-live', 'polite');
  const items = new Map();  // id -> element
  const described = new Map();  // id -> what the app last told of it
  let pressed = null;       // the button last pressed, to take the reader's focus back to it

  function build(item) {
    let el;
    if (item.role === 'button') {
      el = document.createElement('button');
      el.type = 'button';
      el.addEventListener('click', () => {
        pressed = item.id;
        Module.ccall('course_reader_press', null, ['string'], [item.id]);
      });
    } else if (item.role === 'slider') {
      el = document.createElement('input');
      el.type = 'range';
      el.addEventListener('input', () => Module.ccall('course_reader_slide', null,
        ['string', 'number'], [item.id, Number(el.value)]));
    } else {
      el = document.createElement('p');
    }
    el.dataset.id = item.id;
    return el;
  }

  function place(el, item) {
    if (item.role === 'text') el.textContent = item.name;
    else el.setAttribute('aria-label', item.name);
    if (item.role === 'slider') {
      el.min = item.min; el.max = item.max; el.step = (item.max - item.min) / 10;
      el.value = item.value;
    }
    el.style.left = (100 * item.x / design.width) + '%';
    el.style.top = (100 * item.y / design.height) + '%';
    el.style.width = (100 * item.w / design.width) + '%';
    el.style.height = (100 * item.h / design.height) + '%';
  }

  Module.courseReader = (text) => {
    const changes = JSON.parse(text);
    const hadFocus = layer.contains(document.activeElement);
    if (changes.design) {
      design.width = changes.design.width;
      design.height = changes.design.height;
      // What the app does not tell again stands where it stood, now in the new design's share.
      for (const [id, item] of described) place(items.get(id), item);
    }
    for (const id of changes.drop || []) {
      items.get(id)?.remove();
      items.delete(id);
      described.delete(id);
    }
    for (const item of changes.put || []) {
      let el = items.get(item.id);
      if (!el) { el = build(item); items.set(item.id, el); }
      described.set(item.id, item);
      place(el, item);
    }
    if (changes.order) {
      for (const id of changes.order) layer.appendChild(items.get(id));
    }
    // The button that opened a panel has the reader's focus again once the panel has closed.
    if (!hadFocus && pressed && items.has(pressed) && !layer.contains(document.activeElement) &&
        document.activeElement === document.body)
      items.get(pressed).focus({ preventScroll: true });
    if (changes.say) line.textContent = changes.say;
  };

  // Inside the page's main part, so that a reader finds all of it under the course's landmark.
  const course = document.getElementById('course') || document.body;
  course.appendChild(layer);
  course.appendChild(line);
})();
