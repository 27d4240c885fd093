// The stand-in's thread: writes into the shared memory it is given, which only works in a
// cross-origin isolated page, and says so.
onmessage = (event) => {
  Atomics.store(new Int32Array(event.data), 0, 42);
  postMessage('done');
};
